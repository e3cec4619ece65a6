/*
 * Carries text and failures between C++ and Java. Strings pass through the converters of utf16.h
 * in both directions, and throw_java builds its message with to_java_string. Failure is tracked as
 * the pending Java exception, so each step that may raise one is followed by a check before the
 * next call.
 */
#include "engine/jni/jni_support.h"

#include "engine/core/log.h"
#include "engine/jni/utf16.h"

namespace eng::jni {

// Built on the first call; C++ makes that initialisation thread-safe, so racing first callers
// share one mutex.
std::recursive_mutex& natives_lock() {
  static std::recursive_mutex lock;
  return lock;
}

jstring to_java_string(JNIEnv* env, const std::string& text) {
  const std::u16string units = utf8_to_utf16(text);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  // The length is passed explicitly, so a NUL inside the text does not end the string.
  jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  return env->ExceptionCheck() ? nullptr : result;
}

std::string from_java_string(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  if (env->ExceptionCheck()) return {};
  return utf16_to_utf8(units);
}

bool clear_java_exception(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return false;
  log("%s: the Java side threw an exception (stack trace on stderr); ignored", what);
  // Prints the trace and clears the exception.
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

void throw_java(JNIEnv* env, const char* what, const char* why) {
  log("%s: %s", what, why);
  // A pending exception takes precedence; throwing over it is not allowed.
  if (env->ExceptionCheck()) return;
  jclass runtime = env->FindClass("java/lang/RuntimeException");
  if (env->ExceptionCheck() || !runtime) return;
  // ThrowNew would read the message as modified UTF-8; build the exception from a proper string.
  const jmethodID constructor = env->GetMethodID(runtime, "<init>", "(Ljava/lang/String;)V");
  jstring message = nullptr;
  // If the conversion fails, message stays null and the exception it raised stays pending,
  // reaching Java instead of this one.
  if (!env->ExceptionCheck() && constructor) message = to_java_string(env, format("%s: %s", what, why));
  if (message) {
    auto exception = static_cast<jthrowable>(env->NewObject(runtime, constructor, message));
    if (!env->ExceptionCheck() && exception) env->Throw(exception);
    // DeleteLocalRef is among the calls JNI allows while an exception is pending.
    if (exception) env->DeleteLocalRef(exception);
    env->DeleteLocalRef(message);
  }
  env->DeleteLocalRef(runtime);
}

}  // namespace eng::jni
