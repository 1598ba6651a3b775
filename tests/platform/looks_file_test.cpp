// The looks file: a reload that fails keeps every look in use, and its faults name the key.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/gui/Style.h"

using namespace rl;

namespace {

// Looks is reached through static calls, so what one test loads is still in force after it.
// TearDown therefore loads the shipped gui.json again after each test, also when an ASSERT ended
// the test early.
class LooksFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string error;
    Looks::Load(std::string(RIDGELINE_ASSETS_DIR) + "/gui.json", &error);  // the next suite sees the shipped looks
  }
  // The stream is a temporary, so it is flushed and closed at the end of its statement, before the
  // path goes to Looks::Load. Writing to the same name again replaces the old text.
  static std::string Write(const std::string& name, const std::string& text) {
    const std::string file = ::testing::TempDir() + "/" + name;
    std::ofstream(file) << text;
    return file;
  }
};

const char* const kLooks = R"({
  "textures": {"lens": {"color": [1, 0, 0, 1], "caption": "LENS"}, "pad": {"color": [0, 0, 1]}},
  "styles": {"label": {"fontSize": 31, "alignment": "MiddleCenter", "background": "pad"}}
})";

TEST_F(LooksFileTest, AFailedReloadKeepsThePreviousLooks) {
  std::string error;
  ASSERT_TRUE(Looks::Load(Write("reload_looks.json", kLooks), &error)) << error;

  struct Case {
    const char* text;
    const char* fault;
  };
  // Each fault is the text after the file's path, which the loop puts in front. A null fault
  // leaves the parser's own wording open, and just the start of the message is compared.
  const Case cases[] = {
      // The textures part is good: a loader that cleared and refilled as it went would lose "pad".
      {R"({"textures": {"lens": {"color": [0, 1, 0]}}, "styles": {"label": {"background": "pad"}}})",
       "styles.label.background: no texture named \"pad\""},
      {R"({"textures": {"lens": {"color": [0, 1]}}, "styles": {}})",
       "textures.lens.color: expected at least 3 components, found 2"},
      {R"({"textures": {"lens": {"color": [0, 2, 0]}}, "styles": {}})",
       "textures.lens.color[1]: must be from 0 to 1, found 2"},
      {R"({"textures": {}, "styles": {"label": {"fontSize": "big"}}})",
       "styles.label.fontSize: expected a number, found string"},
      {R"({"textures": {}, "styles": {"label": {"alignment": "Middle"}}})",
       "styles.label.alignment: unknown alignment \"Middle\""},
      {R"({"textures": {}, "styles": {"label": {"wordwrap": true}}})", "styles.label.wordwrap: unknown key"},
      {R"({"textures": {}})", "styles: missing key"},
      {R"({"textures": )", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = Write("reload_looks_bad.json", c.text);
    EXPECT_FALSE(Looks::Load(file, &error));
    if (c.fault) EXPECT_EQ(error, file + ": " + c.fault);
    else EXPECT_EQ(error.rfind(file + ": not valid JSON:", 0), 0u) << error;

    // The first three bad files give lens another colour and no caption, so r 1, g 0 and LENS show
    // that nothing of them got in. The good set is loaded once before the loop, so damage done by
    // one case would show in the later ones too.
    const Texture& lens = Looks::GetTexture("lens");
    EXPECT_EQ(lens.color.r, 1);
    EXPECT_EQ(lens.color.g, 0);
    EXPECT_EQ(lens.caption, "LENS");
    const GUIStyle& label = Looks::GetStyle("label");
    EXPECT_EQ(label.fontSize, 31);
    EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label.background.name, "pad");
    EXPECT_EQ(label.background.color.b, 1);
  }
}

TEST_F(LooksFileTest, AGoodReloadReplacesTheWholeSet) {
  std::string error;
  ASSERT_TRUE(Looks::Load(Write("reload_looks.json", kLooks), &error)) << error;
  ASSERT_TRUE(Looks::Load(Write("reload_looks2.json", R"({"textures": {"lens": {"color": [0, 1, 0]}}, "styles": {}})"), &error))
      << error;
  EXPECT_EQ(Looks::GetTexture("lens").color.g, 1);
  // The first file gave pad a red of 0 and the second has no pad, so 0.5 cannot be left over from
  // the earlier load.
  EXPECT_EQ(Looks::GetTexture("pad").color.r, 0.5f) << "a look the new file leaves out is drawn plain";
  EXPECT_EQ(Looks::GetStyle("label").fontSize, GUIStyle{}.fontSize);
}

}  // namespace
