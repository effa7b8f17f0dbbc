// The music layer: one song at a time, started, stopped, faded and queried by the game.
//
// Songs are named "bgm\\<name>.ptcop". Where that file cannot be played, the layer plays the Ogg
// file of the same name ("bgm\\<name>.ogg") with the same operations. A missing song is silence,
// not an error. Positions are whole sample frames of the song at its own rate.
#pragma once

#include <cstdint>

int pxtone_Ready(int windowHandle, int channels, int samplesPerSecond, int bitsPerSample, float bufferSeconds,
                 int directSound, void* callback);
int pxtone_Reset(int windowHandle, int channels, int samplesPerSecond, int bitsPerSample, float bufferSeconds,
                 int directSound, void* callback);
int pxtone_Release();
int pxtone_Tune_Load(void* module, const char* type, const char* path); // 1 when a song was loaded
int pxtone_Tune_Start(int position, int fadeInMilliseconds);
int pxtone_Tune_Stop(); // stops the song and returns its position, for resuming
int pxtone_Tune_Release();
int pxtone_Tune_Fadeout(int milliseconds);
int pxtone_Tune_SetLoop(int loop); // holds for the playing song and every later one
int pxtone_Tune_IsStreaming();     // 0 when nothing plays, after a non-looping end or a finished fade
