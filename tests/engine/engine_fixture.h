#pragma once
// A fresh director on a 1024 x 768 view with the headless backend.
#include <gtest/gtest.h>

#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/director.h"
#include "engine/headless/headless.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::shared().reset();
    eng::View::shared().set_frame_size(1024, 768);
    eng::Director::shared().set_view(&eng::View::shared());
  }
  void TearDown() override { eng::Director::shared().reset(); }

  /// Runs a scene holding `layer` (returned) as the running scene.
  template <class T>
  T* run_layer(std::unique_ptr<T> layer) {
    auto scene = eng::Scene::create();
    T* raw = scene->add_child(std::move(layer));
    eng::Director::shared().run_with_scene(std::move(scene));
    return raw;
  }
  eng::Node* run_node() { return run_layer(std::make_unique<eng::Layer>()); }
  double now() const { return eng::Director::shared().time(); }

  eng::HeadlessBackend backend;
  eng::HeadlessDriver driver{backend};
};
