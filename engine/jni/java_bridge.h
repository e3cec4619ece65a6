#pragma once
// The engine's Java bridge: the JNI half of the platform calls. The Java half
// is org.detective.engine.NativeBridge (java/ beside this file); the platform
// side (the activity) calls its static natives on the one thread that runs
// the game, and the engine calls back into it for the open-URL call. Every
// native holds one recursive lock (jni::natives_lock), so calls from several
// threads are taken one after the other.
#include <jni.h>

namespace eng::jni {

/// The game's native entry, called each time the platform creates its drawing
/// surface (width and height in pixels).
using SurfaceEntry = void (*)(int width, int height);

/// Called by the library's JNI_OnLoad. Keeps `vm` for calls into Java from any
/// thread, remembers `version` (what the load entry reports, read back by
/// NativeBridge.loadedVersion()) and the game's entry, and routes the engine's
/// open-URL call to NativeBridge.openUrl(String).
void on_load(JavaVM* vm, jint version, SurfaceEntry entry);

/// The VM handed over by on_load; null before.
JavaVM* java_vm();

/// Provided by the library variant: installs the process-wide drawing and sound
/// backend once, before the game's entry first runs.
void install_library_backend();

}  // namespace eng::jni
