// The game's window, drawing, pictures, sound effects, input, data files, time and chance.
//
// Every operation keeps the name and argument order the game code was written against, so that
// actor code reads the same as the design it follows. Two backends stand behind them (SDL with a
// real window and audio, and headless with a virtual clock and scripted input); see platform.h.
//
// Conventions:
// - Paths are Windows style ("data\\stage1\\map.png"): backslashes, any letter case, relative
//   to the data folder. The platform resolves them on the real file system.
// - Handles are small positive integers, never reused within a run; 0 and -1 mean "none".
// - Drawing goes into one 320x240 back buffer that keeps its content across flips.
#pragma once

#include <cstdint>

// --- start, end, window, screen -------------------------------------------------------------
int dxDxLib_Init(); // 0 on success, -1 on failure
int dxDxLib_End();
int dxProcessMessage(); // 0 while the window lives, -1 once it has been closed
int dxGetMainWindowHandle();
int dxSetOutApplicationLogValidFlag(int flag);
int dxSetGraphMode(int width, int height, int colourBits, int refreshRate);
int dxChangeWindowMode(int windowed);              // 1 window, 0 full screen; 0 on success, -1 on failure
int dxSetWindowSizeExtendRate(double rate);        // window scale: 1.0 or 2.0
int dxSetDrawScreen(int screen);                   // -2: the back buffer (the only screen there is)
int dxSetDrawArea(int x1, int y1, int x2, int y2); // clip rectangle; right and bottom exclusive
int dxSetTransColor(int r, int g, int b);          // colour key of pictures drawn with trans 1
int dxClearDrawScreen();                           // the whole back buffer to black
int dxScreenFlip();                                // show the back buffer; paced to 60 per second
int dxScreenCopy();                                // show the back buffer as it is (paused passes)
int dxClsDx();

// --- pictures --------------------------------------------------------------------------------
int dxLoadGraph(const char* path, int notUse3DFlag = 0); // PNG; handle, or -1 on failure
// 0, -1, unknown and already deleted handles are harmless. The screens pass a second 0 (no log
// line); it changes nothing.
int dxDeleteGraph(int handle, int logOutFlag = 0);
int dxMakeGraph(int width, int height);
int dxGetDrawScreenGraph(int x1, int y1, int x2, int y2, int handle); // copy the back buffer
int dxGetGraphSize(int handle, int* width, int* height);

// --- drawing ---------------------------------------------------------------------------------
// trans 1 leaves out pixels of the colour key; turn 1 mirrors the cell left-right.
int dxDrawGraph(int x, int y, int handle, int trans);
int dxDrawRectGraph(int x, int y, int srcX, int srcY, int width, int height, int handle, int trans, int turn);
int dxDrawRectExtendGraph(int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height,
                          int handle, int trans);
// The cell centred on (x, y), scaled, mirrored in its own frame by turn, then turned by angle
// radians. A positive angle turns the picture clockwise as seen on screen.
int dxDrawRectRotaGraph(int x, int y, int srcX, int srcY, int width, int height, double scale, double angle,
                        int handle, int trans, int turn);
int dxDrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill); // x2, y2 exclusive
int dxDrawCircle(int x, int y, int radius, unsigned int colour, int fill);
int dxDrawLine(int x1, int y1, int x2, int y2, unsigned int colour);
int dxSetDrawBlendMode(int mode, int param);  // 0 opaque; 1 alpha with param 0..255
int dxSetDrawBright(int r, int g, int b);     // persistent per-channel multiplier, 255 = unchanged
unsigned int dxGetColor(int r, int g, int b); // 0xRRGGBB; exact through a double

// --- sound effects ---------------------------------------------------------------------------
int dxLoadSoundMem(const char* path, int bufferNum = 3, int unionHandle = -1); // a failed load plays nothing
int dxPlaySoundMem(int handle, int playType, int topPositionFlag);             // one voice per handle
int dxStopSoundMem(int handle);
int dxCheckSoundMem(int handle);                    // 1 while playing
int dxChangeVolumeSoundMem(int volume, int handle); // 0..255

// --- input -----------------------------------------------------------------------------------
// Pad 1: down 1, left 2, right 4, up 8, buttons from 16 upward one bit each.
int dxGetJoypadInputState(int pad);
// 256 entries indexed by DirectInput key code, 1 while held.
int dxGetHitKeyStateAll(char* keyStates);
int dxCheckHitKey(int keyCode);

// --- data files --------------------------------------------------------------------------------
int dxSetUseDXArchiveFlag(int flag);
int dxFileRead_open(const char* path);                         // handle, 0 on failure
int dxFileRead_read(void* buffer, int size, int handle);       // bytes read
int dxFileRead_gets(char* buffer, int bufferSize, int handle); // one line without its end; -1 at the end
int dxFileRead_eof(int handle);                                // non-zero at the end
int dxFileRead_close(int handle);
int64_t dxFileRead_size(int handle);

// --- time and chance ---------------------------------------------------------------------------
int64_t dxGetNowHiPerformanceCount(int useRDTSC = 0); // microseconds
int dxWaitTimer(int milliseconds);
int dxGetRand(int max); // 0 to max inclusive; 0 when max < 1

// DirectInput key codes the game names.
enum DxKey : int {
    DxKeyEscape = 0x01,
    DxKeyF2 = 0x3C,
    DxKeyZ = 0x2C,
    DxKeyX = 0x2D,
    DxKeyC = 0x2E,
    DxKeySpace = 0x39,
    DxKeyReturn = 0x1C,
    DxKeyUp = 0xC8,
    DxKeyLeft = 0xCB,
    DxKeyRight = 0xCD,
    DxKeyDown = 0xD0,
};
