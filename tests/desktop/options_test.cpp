/*
 * Runs the command-line parser on short argument lists and checks the options it fills in, the
 * error text it gives on refusal, and the usage text. A local helper supplies the program name, so
 * each test lists only the switches and their values.
 */
#include "desktop/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using desktop::Options;

// The program name goes in front because element 0 of an argument array is not a switch. The list
// is taken by value, so the insertion leaves the caller's vector as it was.
bool parse(std::vector<const char*> args, Options& o, std::string& error) {
  args.insert(args.begin(), "detective");
  return desktop::parse_options(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(Options, DefaultsAreTheStandardWindowAndThePlayersStore) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({}, o, error));
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 768);
  EXPECT_TRUE(o.store.empty());
  EXPECT_TRUE(o.assets.empty());
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.recreate_every, 0);
}

TEST(Options, EverySwitchIsRead) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--size", "2048x1536", "--store", "/tmp/s.xml", "--assets", "/tmp/a", "--recreate-surface-every",
                     "2.5", "--frames", "600", "--screenshot", "out.png", "--script", "in.txt"},
                    o, error))
      << error;
  EXPECT_EQ(o.width, 2048);
  EXPECT_EQ(o.height, 1536);
  EXPECT_EQ(o.store, "/tmp/s.xml");
  EXPECT_EQ(o.assets, "/tmp/a");
  EXPECT_DOUBLE_EQ(o.recreate_every, 2.5);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.script, "in.txt");
}

// The message is a fragment to be found somewhere in the error, not the whole text.
struct BadCase {
  const char* name;
  std::vector<const char*> args;
  const char* message;
};

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAMessageNamingThem) {
  Options o;
  // A width that differs from the default of 1024, so a refused parse that wrote either a parsed
  // or a default width would show.
  o.width = 7;
  std::string error;
  EXPECT_FALSE(parse(GetParam().args, o, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(o.width, 7);  // left as it was
}

// A value must be valid to its end, so "1024x768px" is refused despite its good beginning. Zero
// frames is refused when given, although 0 is what the field holds when the switch is absent.
// Values that cannot be read are expected back in quotes, a missing one as "needs a value".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    testing::Values(BadCase{"size_without_x", {"--size", "1024"}, "WIDTHxHEIGHT"},
                    BadCase{"size_zero", {"--size", "0x768"}, "\"0x768\""},
                    BadCase{"size_negative", {"--size", "-5x768"}, "\"-5x768\""},
                    BadCase{"size_trailing", {"--size", "1024x768px"}, "\"1024x768px\""},
                    BadCase{"size_missing_value", {"--size"}, "needs a value"},
                    BadCase{"frames_zero", {"--frames", "0"}, "frame count"},
                    BadCase{"frames_word", {"--frames", "many"}, "\"many\""},
                    BadCase{"recreate_zero", {"--recreate-surface-every", "0"}, "seconds above 0"},
                    BadCase{"store_empty", {"--store", ""}, "--store"},
                    BadCase{"unknown", {"--fullscreen", "1"}, "--fullscreen is not known"}),
    [](const auto& test) { return std::string(test.param.name); });

// Looks for fragments only, so the wording around them can change freely.
TEST(Options, UsageSaysHowToRunWithoutADisplay) {
  const std::string u = desktop::usage("detective");
  EXPECT_NE(u.find("xvfb-run -a detective"), std::string::npos);
  EXPECT_NE(u.find("SDL_VIDEODRIVER=offscreen detective"), std::string::npos);
  EXPECT_NE(u.find("--size WxH"), std::string::npos);
}

}  // namespace
