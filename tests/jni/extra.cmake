# The JVM test: a Java program loads libdetective.so with System.loadLibrary and
# plays the platform side through the bridge's natives.
if(TARGET jni_tests)
  # The bridge's text conversion, tested without a VM.
  target_sources(jni_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/jni/utf16.cpp)
endif()

if(TARGET detective_jni)
  find_package(Java 11 REQUIRED COMPONENTS Development Runtime)
  include(UseJava)
  set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all)
  if(DETECTIVE_WERROR)
    list(APPEND CMAKE_JAVA_COMPILE_FLAGS -Werror)
  endif()
  add_jar(jni_bridge_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/JniBridgeTest.java ${CMAKE_CURRENT_LIST_DIR}/UrlRecorder.java
          INCLUDE_JARS detective_bridge_java OUTPUT_NAME jni-bridge-test)
  add_dependencies(jni_bridge_test detective_jni)
  if(TARGET game_assets)
    add_dependencies(jni_bridge_test game_assets)
  endif()

  add_test(NAME jni.bridge
           COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=$<TARGET_FILE_DIR:detective_jni>
                   -cp "$<TARGET_PROPERTY:jni_bridge_test,JAR_FILE>:$<TARGET_PROPERTY:detective_bridge_java,JAR_FILE>"
                   org.detective.jnitest.JniBridgeTest)
  # -Xcheck:jni reports misuse (calls with an exception pending, unchecked
  # exceptions, local references past capacity) as warnings only.
  set_tests_properties(jni.bridge PROPERTIES TIMEOUT 120
                       FAIL_REGULAR_EXPRESSION "WARNING in native method|WARNING: JNI local refs|FATAL ERROR")

  # The bridge's threads, in a VM that the test program creates itself.
  find_package(JNI REQUIRED)
  add_executable(jni_thread_tests ${CMAKE_CURRENT_LIST_DIR}/bridge_threads.cpp ${CMAKE_SOURCE_DIR}/engine/jni/java_bridge.cpp
                                  ${CMAKE_SOURCE_DIR}/engine/jni/jni_support.cpp ${CMAKE_SOURCE_DIR}/engine/jni/utf16.cpp
                                  ${CMAKE_SOURCE_DIR}/engine/jni/headless_library.cpp)
  target_include_directories(jni_thread_tests PRIVATE ${CMAKE_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
  target_link_libraries(jni_thread_tests PRIVATE engine_headless engine_core ${JAVA_JVM_LIBRARY} GTest::gtest
                        GTest::gtest_main detective_warnings)
  target_compile_definitions(jni_thread_tests PRIVATE DETECTIVE_TEST_CLASS_PATH="$<TARGET_PROPERTY:jni_bridge_test,JAR_FILE>:$<TARGET_PROPERTY:detective_bridge_java,JAR_FILE>")
  add_dependencies(jni_thread_tests jni_bridge_test)
  add_test(NAME jni.bridge_threads COMMAND jni_thread_tests)
  set_tests_properties(jni.bridge_threads PROPERTIES TIMEOUT 120
                       FAIL_REGULAR_EXPRESSION "WARNING in native method|WARNING: JNI local refs|FATAL ERROR")

  # A sanitized library needs its runtime loaded first, and the JVM's own
  # signal handling and allocations are none of the sanitizer's business.
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      set(asan_runtime_name libclang_rt.asan-x86_64.so)
    else()
      set(asan_runtime_name libasan.so)
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${asan_runtime_name}
                    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(jvm_asan_options "ASAN_OPTIONS=handle_segv=0:detect_leaks=0:allow_user_segv_handler=1")
    set_property(TEST jni.bridge APPEND PROPERTY ENVIRONMENT "LD_PRELOAD=${asan_runtime}" ${jvm_asan_options})
    set_property(TEST jni.bridge_threads APPEND PROPERTY ENVIRONMENT ${jvm_asan_options})
  endif()
endif()
