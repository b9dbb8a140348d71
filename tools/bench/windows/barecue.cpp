// SPDX-License-Identifier: MIT
// The reference for the Windows program's cue onset: nothing but winmm, asked to play
// a WAV file as the program's platform backend asks it, CUES times with PAUSE_MS of
// silence before each. Prints one line a cue, "cue MS", MS being the moment of the call
// on the performance counter, after lines "sync MS" printed at once, by which whoever
// reads them sets the counter against a clock of its own.
//
//   dornavey-bench-barecue [--memory] FILE CUES PAUSE_MS
//
// With --memory the file is read once beforehand and played from memory (SND_MEMORY),
// the other way winmm plays a checked cue.

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

double nowMs()
{
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return double(count.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

std::vector<char> readWhole(const wchar_t *path)
{
    std::vector<char> bytes;
    if (FILE *file = _wfopen(path, L"rb")) {
        char block[65536];
        for (size_t read; (read = fread(block, 1, sizeof block, file)) > 0;)
            bytes.insert(bytes.end(), block, block + read);
        fclose(file);
    }
    return bytes;
}

}

int wmain(int argc, wchar_t *argv[])
{
    int first = 1;
    const bool memory = argc > 1 && wcscmp(argv[1], L"--memory") == 0;
    if (memory)
        ++first;
    if (argc - first != 3) {
        std::fputs("usage: dornavey-bench-barecue [--memory] FILE CUES PAUSE_MS\n", stderr);
        return 2;
    }
    const wchar_t *path = argv[first];
    const int cues = _wtoi(argv[first + 1]);
    const int pauseMs = _wtoi(argv[first + 2]);
    const std::vector<char> wave = memory ? readWhole(path) : std::vector<char>();
    if (memory && wave.empty()) {
        std::fprintf(stderr, "cannot read %ls\n", path);
        return 1;
    }
    for (int cue = 0; cue < cues; ++cue) {
        Sleep(DWORD(pauseMs));
        for (int sync = 0; sync < 10; ++sync) {
            std::printf("sync %.3f\n", nowMs());
            std::fflush(stdout);
            Sleep(1);
        }
        const double called = nowMs();
        const BOOL played = memory ? sndPlaySoundW(reinterpret_cast<const wchar_t *>(wave.data()),
                                                   SND_ASYNC | SND_NODEFAULT | SND_MEMORY)
                                   : sndPlaySoundW(path, SND_ASYNC | SND_NODEFAULT);
        if (!played) {
            std::fprintf(stderr, "winmm did not play %ls\n", path);
            return 1;
        }
        std::printf("cue %.3f\n", called);
        std::fflush(stdout);
    }
    Sleep(DWORD(pauseMs));
    return 0;
}
