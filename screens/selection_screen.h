#pragma once
// The shape shared by the case-selection screen and the five level-selection
// screens: five slots that slide in, each with a picture, a caption, a glow, a
// lock (slots 2..5, while locked) and a play button that pops up when the slot is
// selected; a bottom bar with rate, more-games and back buttons.
//
// A slot k >= 2 opens in two ways: its unlock flag is 2 (unlocked in this run:
// the touch on its picture selects it), or its unlock key is 1 in the progress
// store (stored in an earlier run: `inapp_chack` parks the lock every frame and
// selects the slot once the last touch point lies in its picture, under the
// screen's guard).
#include <array>
#include <memory>

#include "screens/menu_screen.h"
#include "app/scene_table.h"
#include "engine/core/sprite.h"

/// When the stored unlock selects a slot, besides the last touch lying in its
/// picture. Without `unselected` the pop-up is started again on every frame
/// the guard holds; overlapping pop-ups all end at full size.
struct SlotGuard {
  bool unselected = false;  ///< slot_selected must still be 0
  bool hidden = false;      ///< the play button must still have scale 0
  double delay = 0.3;       ///< seconds before the play button starts to grow
};

/// What a selection screen shows and where it leads. Every array is indexed by
/// slot - 1; slot 1 has no lock, unlock flag, unlock key or guard.
struct SelectionLayout {
  std::array<const char*, 5> pictures{};
  std::array<const char*, 5> titles{};  ///< null: no caption
  std::array<const char*, 5> locks{};
  std::array<int*, 5> unlock_flags{};
  std::array<const char*, 5> unlock_keys{};
  std::array<SlotGuard, 5> guards{};
  std::array<const SceneLink*, 5> targets{};
  const char* play_sound = nullptr;
  SceneLink previous{};
  /// A slot whose touch select test ignores slot_selected (0: none).
  int reselect_slot = 0;
  /// Sent through the open-URL call before anything is built (null: nothing).
  const char* build_url = nullptr;
};

class SelectionScreen : public MenuScreen {
 public:
  explicit SelectionScreen(const SelectionLayout& layout) : layout_(layout) {}

  bool init() override;
  void touches_began(const eng::TouchSet& touches) override;
  void key_back() override;

  /// The stored unlock, every frame.
  void inapp_chack();
  /// Marks slot k (1..5) selected, shows its glow and pops up its play button.
  void select_slot(int k, double delay);
  const SelectionLayout& layout() const { return layout_; }

  // Per slot, indexed by slot - 1. slot_title is null without captions,
  // slot_lock null for slot 1 and for slots unlocked in this run at build.
  std::array<eng::Sprite*, 5> slot_glow{};
  std::array<eng::Sprite*, 5> slot_pic{};
  std::array<eng::Sprite*, 5> slot_title{};
  std::array<eng::Sprite*, 5> slot_lock{};
  std::array<eng::Sprite*, 5> play_button{};
  std::array<int, 5> slot_selected{};

  eng::Sprite* background = nullptr;
  eng::Sprite* bottom_bar = nullptr;
  eng::Sprite* rate_button = nullptr;
  eng::Sprite* bar_more_pic = nullptr;
  eng::Sprite* back_button = nullptr;
  eng::Sprite* more_button = nullptr;

 private:
  bool open_in_run(int k) const { return k == 1 || *layout_.unlock_flags[k - 1] == 2; }
  bool button_hidden(int k) const { return play_button[k - 1]->scale_x() == 0; }

  const SelectionLayout& layout_;
};
