// The browser's side of the beep and the sound cues, through Web Audio.
mergeInto(LibraryManager.library, {
    $dornaveyAudio: {
        context: null,
        // The source that plays the current cue, and how many cues were asked for,
        // so that a cue decoded after a newer one was asked for stays silent.
        cue: null,
        cues: 0,

        // A page may not make sound before its visitor has touched it; asking
        // earlier would only queue the sound for that moment.
        running: function() {
            if (navigator.userActivation && !navigator.userActivation.hasBeenActive)
                return null;
            if (!this.context)
                this.context = new AudioContext();
            if (this.context.state === 'suspended')
                this.context.resume();
            return this.context;
        },

        stopCue: function() {
            this.cues++;
            if (this.cue) {
                this.cue.onended = null;
                this.cue.stop();
                this.cue = null;
            }
        },
    },

    dornavey_play_cue__deps: ['$dornaveyAudio'],
    dornavey_play_cue: function(data, size) {
        const audio = dornaveyAudio;
        audio.stopCue();
        const context = size > 0 ? audio.running() : null;
        if (!context)
            return;
        const asked = audio.cues;
        const bytes = HEAPU8.slice(data, data + size).buffer;
        context.decodeAudioData(bytes).then(function(buffer) {
            if (asked !== audio.cues)
                return;
            const source = context.createBufferSource();
            source.buffer = buffer;
            source.connect(context.destination);
            source.onended = function() {
                if (audio.cue === source)
                    audio.cue = null;
            };
            audio.cue = source;
            source.start();
        }, function() {
            // Not a sound the browser can play: silence, as for a missing file.
        });
    },

    dornavey_prepare_sound__deps: ['$dornaveyAudio'],
    dornavey_prepare_sound: function() {
        dornaveyAudio.running();
    },

    dornavey_beep__deps: ['$dornaveyAudio'],
    dornavey_beep: function() {
        const context = dornaveyAudio.running();
        if (!context)
            return;
        // A short soft tone with a quick fade at both ends, so that it does not click.
        const start = context.currentTime;
        const length = 0.15;
        const tone = context.createOscillator();
        const level = context.createGain();
        tone.frequency.value = 880;
        level.gain.setValueAtTime(0, start);
        level.gain.linearRampToValueAtTime(0.25, start + 0.01);
        level.gain.setValueAtTime(0.25, start + length - 0.03);
        level.gain.linearRampToValueAtTime(0, start + length);
        tone.connect(level);
        level.connect(context.destination);
        tone.start(start);
        tone.stop(start + length);
    },
});
