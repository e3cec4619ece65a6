#pragma once
// Helpers shared by the library's JNI functions.
#include <jni.h>

#include <exception>
#include <mutex>
#include <string>

namespace eng::jni {

/// A Java string holding `text`. A local reference the caller deletes; null
/// only when the VM is out of memory (its exception is then pending).
jstring to_java_string(JNIEnv* env, const std::string& text);
/// The text of `text`; empty for null.
std::string from_java_string(JNIEnv* env, jstring text);

/// Logs a Java exception pending on `env` (with its stack trace on stderr) and
/// clears it, so that the next JNI call is legal. True when there was one.
bool clear_java_exception(JNIEnv* env, const char* what);

/// Raises java.lang.RuntimeException("<what>: <why>") in the calling Java code.
void throw_java(JNIEnv* env, const char* what, const char* why);

/// The lock every native of the library holds while it runs, so that calls
/// from several threads are taken one after the other. Recursive: a native may
/// call into Java (the open-URL call), and that Java code may call a native
/// again on the same thread.
std::recursive_mutex& natives_lock();

/// Runs `body` for the JNI function `what` under natives_lock(). A C++
/// exception must not unwind into the VM, so it becomes a Java RuntimeException.
template <class F>
void guarded(JNIEnv* env, const char* what, F&& body) {
  const std::lock_guard<std::recursive_mutex> hold(natives_lock());
  try {
    body();
  } catch (const std::exception& e) {
    throw_java(env, what, e.what());
  } catch (...) {
    throw_java(env, what, "unknown C++ exception");
  }
}

}  // namespace eng::jni
