/*
 * Reads a barcode scene's saved progress and its nodes' stacking order.
 */
#include "scenes/support/barcode_params.h"

#include <algorithm>

#include "app/progress.h"
#include "engine/core/settings_store.h"

int BarcodeFixture::stored_key() const {
  return eng::SettingsStore::shared().get_int(progress::key(content().case_no, content().scene_no));
}

// A node outside the layer yields the child count, not -1.
long BarcodeFixture::draw_index(const eng::Node* n) const {
  const auto order = layer().children_in_draw_order();
  return std::find(order.begin(), order.end(), n) - order.begin();
}
