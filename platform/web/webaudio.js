// SPDX-License-Identifier: MIT
// The browser's side of the beep and the sound cues, through Web Audio.
mergeInto(LibraryManager.library, {
    $dornaveyAudio: {
        context: null,
        // The source that plays the current cue, and how many cues were asked for,
        // so that a cue decoded after a newer one was asked for stays silent.
        cue: null,
        cues: 0,

        // A page may not make sound before its visitor has touched it; asking
        // earlier would only queue the sound for that moment. Null too where the
        // browser has no Web Audio, or it fails: the program goes on in silence.
        running: function() {
            if (navigator.userActivation && !navigator.userActivation.hasBeenActive)
                return null;
            try {
                if (!this.context)
                    this.context = new AudioContext();
                if (this.context.state === 'suspended')
                    this.context.resume().catch(function() {});
                return this.context;
            } catch (error) {
                return null;
            }
        },

        // Runs play, the part of a sound that talks to Web Audio; whatever it
        // throws, now or later, ends in silence and never reaches the program.
        quietly: function(play) {
            try {
                const later = play();
                if (later)
                    later.catch(function() {});
            } catch (error) {
            }
        },

        stopCue: function() {
            this.cues++;
            const cue = this.cue;
            this.cue = null;
            if (cue) {
                cue.onended = null;
                this.quietly(function() { cue.stop(); });
            }
        },
    },

    // The click that starts a run is a gesture of the visitor's: the audio context
    // made or resumed now is running by the time the run's cue comes.
    dornavey_prepare_sound__deps: ['$dornaveyAudio'],
    dornavey_prepare_sound: function() {
        dornaveyAudio.running();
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
        // Not a sound the browser can play: silence, as for a missing file.
        audio.quietly(function() {
            return context.decodeAudioData(bytes).then(function(buffer) {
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
            });
        });
    },

    dornavey_beep__deps: ['$dornaveyAudio'],
    dornavey_beep: function() {
        const context = dornaveyAudio.running();
        if (!context)
            return;
        dornaveyAudio.quietly(function() {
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
        });
    },
});
