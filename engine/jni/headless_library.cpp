// The desktop build of the library draws and plays nothing: the headless
// backend stands in for the device's GLES and audio, and what it records can
// be read from Java (org.detective.engine.HeadlessEvents).
#include "engine/headless/headless.h"
#include "engine/jni/java_bridge.h"
#include "engine/jni/jni_support.h"

namespace eng::jni {
namespace {
// Lives as long as the process: the engine may still call it while static
// objects are being destroyed at exit.
HeadlessBackend* library_backend = nullptr;
}  // namespace

void install_library_backend() {
  if (library_backend) return;
  library_backend = new HeadlessBackend;
  library_backend->set_echo_log(true);
}

}  // namespace eng::jni

extern "C" JNIEXPORT jobjectArray JNICALL Java_org_detective_engine_HeadlessEvents_drain(JNIEnv* env, jclass) {
  jobjectArray result = nullptr;
  eng::jni::guarded(env, "HeadlessEvents.drain", [&] {
    jclass string_class = env->FindClass("java/lang/String");
    if (env->ExceptionCheck() || !string_class) return;
    auto* backend = eng::jni::library_backend;
    const auto count = backend ? backend->events().size() : 0;
    result = env->NewObjectArray(static_cast<jsize>(count), string_class, nullptr);
    const bool made = !env->ExceptionCheck() && result;
    env->DeleteLocalRef(string_class);
    if (!made) {
      result = nullptr;
      return;
    }
    for (size_t i = 0; i < count; ++i) {
      jstring text = eng::jni::to_java_string(env, backend->events()[i].text);
      if (!text) {
        result = nullptr;
        return;
      }
      env->SetObjectArrayElement(result, static_cast<jsize>(i), text);
      env->DeleteLocalRef(text);
      if (env->ExceptionCheck()) {
        result = nullptr;
        return;
      }
    }
    if (backend) backend->clear_events();
  });
  return result;
}
