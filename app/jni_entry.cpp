// The library's load entry: the Java VM calls it once, when the platform side
// loads the library.
#include <jni.h>

#include "app/native_entry.h"
#include "engine/jni/java_bridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  constexpr jint version = JNI_VERSION_1_4;
  eng::jni::on_load(vm, version, native_entry);
  return version;
}
