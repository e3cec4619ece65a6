#pragma once
// The library's native entry: the platform side calls it each time its drawing
// surface is created, with the surface size in pixels. The first call sets the
// frame size, creates `game_app` and runs it; later calls restore the engine's
// drawing state and create nothing.
void native_entry(int width, int height);
