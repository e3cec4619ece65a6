// The texture cache lets go of a scene's pictures when the scene is replaced:
// what nothing else uses is dropped, what the next scene (or anything else)
// still holds stays, and the surface-recreated reload still reaches every
// picture that is in use.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using eng::Sprite;
using eng::Texture;
using eng::TextureCache;

class TextureCacheTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    old_root_ = eng::asset_root();
    dir_ = fs::temp_directory_path() /
           ("texture_test_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    eng::set_asset_root(dir_.string());
    for (const char* name : {"room.png", "panel.png", "next_room.png", "frame1.png", "frame2.png", "kept.png"})
      write_png(name, 10, 10);
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::set_asset_root(old_root_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  /// A PNG's signature and header: all the headless backend reads of it.
  void write_png(const std::string& name, unsigned char w, unsigned char h) {
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0,    w,    0, 0, 0, h};
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
  }

  /// A scene with one sprite per picture; the sprites' textures in `held`.
  static std::unique_ptr<eng::Scene> scene_of(const std::vector<std::string>& pictures,
                                              std::vector<std::weak_ptr<Texture>>* held = nullptr) {
    auto scene = eng::Scene::create();
    for (const auto& p : pictures) {
      auto* s = scene->add_child(Sprite::create(p));
      if (held) held->push_back(s->texture());
    }
    return scene;
  }

  /// Replaces the running scene; the change happens at the next frame.
  static void change_to(std::unique_ptr<eng::Scene> scene) {
    eng::Director::shared().replace_scene(std::move(scene));
    eng::Director::shared().main_loop(1.0 / 60);
  }

  fs::path dir_;
  std::string old_root_;
};

TEST_F(TextureCacheTest, ASceneChangeDropsThePicturesOnlyTheOldSceneUsedAndKeepsSharedOnes) {
  std::vector<std::weak_ptr<Texture>> first;
  eng::Director::shared().run_with_scene(scene_of({"room.png", "panel.png"}, &first));
  ASSERT_EQ(TextureCache::shared().size(), 2u);

  std::vector<std::weak_ptr<Texture>> second;
  change_to(scene_of({"panel.png", "next_room.png"}, &second));
  EXPECT_TRUE(first[0].expired()) << "room.png, used by the old scene alone, is still held";
  EXPECT_EQ(first[1].lock(), second[0].lock()) << "panel.png, in both scenes, was loaded anew";
  EXPECT_EQ(TextureCache::shared().size(), 2u);

  // Used again later: loaded again from its file, as it is now.
  write_png("room.png", 30, 20);
  std::vector<std::weak_ptr<Texture>> third;
  change_to(scene_of({"room.png"}, &third));
  ASSERT_FALSE(third[0].expired());
  EXPECT_TRUE(third[0].lock()->loaded());
  EXPECT_EQ(third[0].lock()->size(), (eng::Size{30, 20}));
  EXPECT_TRUE(second[0].expired() && second[1].expired());
  EXPECT_EQ(TextureCache::shared().size(), 1u);
}

TEST_F(TextureCacheTest, PicturesHeldOutsideTheNodesOrByActionsSurviveASceneChange) {
  // An animation's frames are held by its action, shown or not; a texture the
  // game keeps a reference to is held by it.
  auto scene = scene_of({"room.png"});
  auto* sprite = scene->add_child(Sprite::create("frame1.png"));
  sprite->run_action(eng::repeat_forever(eng::animate({"frame1.png", "frame2.png"}, 10.0)));
  const std::shared_ptr<Texture> kept = TextureCache::shared().get("kept.png");
  const std::weak_ptr<Texture> frame2 = TextureCache::shared().get("frame2.png");
  change_to(std::move(scene));
  eng::Director::shared().main_loop(1.0 / 60);

  change_to(scene_of({"next_room.png"}));
  // The old scene and its action are gone: its frames with it; the kept one stays.
  EXPECT_TRUE(frame2.expired());
  EXPECT_EQ(TextureCache::shared().get("kept.png"), kept);
  EXPECT_EQ(TextureCache::shared().size(), 2u);  // next_room.png and kept.png
}

TEST_F(TextureCacheTest, TheSurfaceReloadStillReachesEveryPictureInUseAfterSceneChanges) {
  eng::Director::shared().run_with_scene(scene_of({"room.png", "panel.png"}));
  std::vector<std::weak_ptr<Texture>> live;
  change_to(scene_of({"panel.png", "next_room.png"}, &live));

  // The files change under the textures; a reload reads them again.
  write_png("panel.png", 40, 30);
  write_png("next_room.png", 50, 40);
  TextureCache::shared().reload_all();
  EXPECT_EQ(live[0].lock()->size(), (eng::Size{40, 30}));
  EXPECT_EQ(live[1].lock()->size(), (eng::Size{50, 40}));
  EXPECT_EQ(TextureCache::shared().size(), 2u);
}

}  // namespace
