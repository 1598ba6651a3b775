// "Menu": the paged chooser over the eight hunting scenes, on a dark backdrop.

#include <string>

#include "content/SelectionScenes.h"
#include "menus/levelselect.h"

using namespace rl;

namespace content {

void BuildChooser(World& world) {
  auto* chooser = world.CreateObject("levelselect")->AddComponent<levelselect>();
  chooser->originalWidth = 1024;
  chooser->originalHeight = 768;
  chooser->bg = Looks::GetTexture("chooserBg");
  // The array's own size sets the loop's end, so each slot gets a picture. Names count from 1:
  // slot 0 takes "level1", slot 1 "level2". Enlarging the array makes this ask the looks for
  // further names, which must exist there.
  for (std::size_t j = 0; j < chooser->level.size(); ++j) chooser->level[j] = Looks::GetTexture("level" + std::to_string(j + 1));
  chooser->locked = Looks::GetTexture("locked");
  chooser->SelectLevelStyle = Looks::GetStyle("SelectLevelStyle");
  chooser->homestyle = Looks::GetStyle("homestyle");
  chooser->NextButton = Looks::GetStyle("NextButton");
  chooser->PrevButton = Looks::GetStyle("PrevButton");
}

}  // namespace content
