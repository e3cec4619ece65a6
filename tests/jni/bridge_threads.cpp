// The bridge's open-URL call hosted in a VM of the test's own: from a thread
// the VM does not know (attached for the call, detached after it) and from
// the VM's own thread, many times, without holding on to local references
// (-Xcheck:jni reports a frame that grows past its capacity).
#include <jni.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/backend.h"
#include "engine/jni/java_bridge.h"
#include "engine/jni/jni_support.h"

namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;  // the test's main thread, attached by the VM's creation

void no_surface(int, int) {}

// Drains org.detective.jnitest.UrlRecorder.
std::vector<std::string> recorded() {
  jclass recorder = env->FindClass("org/detective/jnitest/UrlRecorder");
  EXPECT_FALSE(env->ExceptionCheck());
  const jmethodID take = env->GetStaticMethodID(recorder, "take", "()[Ljava/lang/String;");
  EXPECT_FALSE(env->ExceptionCheck());
  auto texts = static_cast<jobjectArray>(env->CallStaticObjectMethod(recorder, take));
  EXPECT_FALSE(env->ExceptionCheck());
  std::vector<std::string> out;
  for (jsize i = 0; i < env->GetArrayLength(texts); ++i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
    out.push_back(eng::jni::from_java_string(env, text));
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(texts);
  env->DeleteLocalRef(recorder);
  return out;
}

class BridgeThreads : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string class_path = std::string("-Djava.class.path=") + DETECTIVE_TEST_CLASS_PATH;
    std::string check = "-Xcheck:jni";
    JavaVMOption options[2];
    options[0].optionString = class_path.data();
    options[1].optionString = check.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    eng::jni::on_load(vm, JNI_VERSION_1_4, no_surface);

    jclass bridge = env->FindClass("org/detective/engine/NativeBridge");
    jclass recorder = env->FindClass("org/detective/jnitest/UrlRecorder");
    ASSERT_TRUE(bridge && recorder) << "classes not found on " << class_path;
    const jmethodID make = env->GetMethodID(recorder, "<init>", "()V");
    jobject opener = env->NewObject(recorder, make);
    const jmethodID set = env->GetStaticMethodID(bridge, "setUrlOpener",
                                                 "(Lorg/detective/engine/NativeBridge$UrlOpener;)V");
    env->CallStaticVoidMethod(bridge, set, opener);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(opener);
    env->DeleteLocalRef(recorder);
    env->DeleteLocalRef(bridge);
  }
  // The VM cannot be created twice in a process; it ends with the process.
};

TEST_F(BridgeThreads, AThreadTheVmDoesNotKnowIsAttachedForTheCallAndDetachedAfter) {
  jint before = JNI_OK, after = JNI_OK;
  std::thread native([&] {
    JNIEnv* own = nullptr;
    before = vm->GetEnv(reinterpret_cast<void**>(&own), JNI_VERSION_1_4);
    eng::open_url("from a native thread");
    after = vm->GetEnv(reinterpret_cast<void**>(&own), JNI_VERSION_1_4);
  });
  native.join();
  EXPECT_EQ(before, JNI_EDETACHED);
  EXPECT_EQ(after, JNI_EDETACHED);
  EXPECT_EQ(recorded(), std::vector<std::string>{"from a native thread"});
}

TEST_F(BridgeThreads, TheVmsOwnThreadStaysAttachedAndLeaksNoLocalReferences) {
  for (int i = 0; i < 200; ++i) eng::open_url("ratingus");
  JNIEnv* own = nullptr;
  EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&own), JNI_VERSION_1_4), JNI_OK);
  const auto texts = recorded();
  EXPECT_EQ(texts.size(), 200u);
  EXPECT_EQ(texts.front(), "ratingus");
  // Texts outside the Basic Multilingual Plane arrive whole, not as modified UTF-8.
  eng::open_url("\xF0\x9F\x94\x8D Chartboost_othergames");
  EXPECT_EQ(recorded(), std::vector<std::string>{"\xF0\x9F\x94\x8D Chartboost_othergames"});
}

}  // namespace
