/*
 * Reads a rifle recipe into a list of parts, then builds all of them into one mesh. Parsing checks
 * each part against the rules of its own shape and stops at the first fault, so the mesh step does
 * no checking itself. Generation takes the parts in order: each is placed, appended as a lathe,
 * box or loft, and painted before the next is added. A seed that steps on after each part links
 * the order of parts to their look.
 */
#include "art/Rifle.h"

#include <set>

namespace art {

// --- Recipe ---

namespace {

// How fine the loft's stations are along a grained stock: close enough for the bands; a part
// of one colour needs its stations only where its shape bends.
constexpr float kGrainStep = 0.012f;
// The segments of a loft's rounded corner (a stock's curve is large and near) and of a box's
// rounded edge (small parts: two are enough, and a rifle is drawn eight times in the shop).
constexpr int kLoftCornerSteps = 3, kBoxCornerSteps = 2;

rl::Vector3 ReadVector(const rl::data::Value& value, float least, float most) {
  // Exactly three numbers are asked for, which the fixed indices below rely on.
  const std::vector<rl::data::Value> xyz = value.Elements(3, 3, "numbers");
  return {xyz[0].Float(least, most), xyz[1].Float(least, most), xyz[2].Float(least, most)};
}

RiflePart ParsePart(const rl::data::Value& v) {
  RiflePart part;
  part.name = v["name"].NonEmptyString();
  // The shape is read first because it decides which other keys are allowed: "folds" belongs to a
  // lathe, "size" to a box and "stations" to a loft.
  const std::string shape = v["shape"].String();
  if (shape == "lathe") {
    part.shape = RiflePart::Shape::Lathe;
    v.OnlyKeys({"name", "shape", "at", "turn", "color", "grain", "variation", "profile", "segments", "folds"});
    for (const rl::data::Value& point : v["profile"].Elements(2, 64, "points")) {
      const std::vector<rl::data::Value> pair = point.Elements(2, 2, "numbers");
      part.profile.push_back({pair[0].Float(-2, 2), pair[1].Float(0, 1)});
    }
    if (const auto segments = v.Find("segments")) part.segments = segments->Int(3, 64);
    if (const auto folds = v.Find("folds")) part.folds = folds->Float(0, 0.5f);
  } else if (shape == "box") {
    part.shape = RiflePart::Shape::Box;
    v.OnlyKeys({"name", "shape", "at", "turn", "color", "grain", "variation", "size", "round"});
    part.size = ReadVector(v["size"], 0.0005f, 2);
    // The limit depends on the size, so it can't be a fixed range: a box of 0.02 by 0.01 by 0.05
    // has half = 0.005, and a round of 0.004 passes while 0.006 fails.
    const float half = std::min({part.size.x, part.size.y, part.size.z}) / 2;
    part.round = v["round"].Float(0, 1);
    if (part.round > half) v["round"].Fail("must be at most half the box's smallest side (" + std::to_string(half) + ")");
  } else if (shape == "loft") {
    part.shape = RiflePart::Shape::Loft;
    v.OnlyKeys({"name", "shape", "at", "turn", "color", "grain", "variation", "stations", "round"});
    const std::vector<rl::data::Value> stations = v["stations"].Elements(2, 64, "stations");
    for (std::size_t i = 0; i < stations.size(); ++i) {
      const std::vector<rl::data::Value> s = stations[i].Elements(4, 4, "numbers");
      const LoftStation station{s[0].Float(-2, 2), s[1].Float(-2, 2), s[2].Float(-2, 2), s[3].Float(0.0005f, 2)};
      if (station.top <= station.bottom) s[2].Fail("the top must be above the bottom");
      // Equal positions are refused too, so no two sections share a place: 0, 0.1, 0.1 fails at
      // the third station. The first has nothing before it to compare with.
      if (i > 0 && station.along <= part.stations.back().along) s[0].Fail("stations must rise along the part");
      part.stations.push_back(station);
    }
    part.round = v["round"].Float(0, 1);
  } else {
    v["shape"].Fail("expected \"lathe\", \"box\" or \"loft\", found \"" + shape + "\"");
  }
  // Keys left out keep the defaults of the part: without "at" and "turn" it sits unturned at the
  // origin.
  if (const auto at = v.Find("at")) part.at = ReadVector(*at, -2, 2);
  if (const auto turn = v.Find("turn")) part.turn = ReadVector(*turn, -360, 360);
  part.finish.color = v["color"].ColorValue();
  if (const auto grain = v.Find("grain")) part.finish.grain = grain->Float(0, 1);
  if (const auto variation = v.Find("variation")) part.finish.variation = variation->Float(0, 1);
  return part;
}

}  // namespace

RifleRecipe ParseRifleRecipe(const rl::data::Value& top) {
  top.OnlyKeys({"seed", "parts"});
  RifleRecipe recipe;
  recipe.seed = static_cast<std::uint32_t>(top["seed"].Int(0, 1 << 30));
  std::set<std::string> names;
  for (const rl::data::Value& part : top["parts"].Elements(1, 64, "parts")) {
    recipe.parts.push_back(ParsePart(part));
    // insert reports false for a name already in the set, so the fault falls on the later of the
    // two parts.
    if (!names.insert(recipe.parts.back().name).second)
      part["name"].Fail("a second part named \"" + recipe.parts.back().name + "\"");
  }
  return recipe;
}

// --- Mesh ---

Mesh GenerateRifle(const RifleRecipe& recipe) {
  Mesh mesh;
  std::uint32_t seed = recipe.seed;
  for (const RiflePart& part : recipe.parts) {
    // Where this part's vertices will begin. It must be taken before the shape is appended, as
    // Paint is given it to tell this part from those already in the mesh.
    const std::size_t first = mesh.positions.size();
    const rl::Matrix4x4 place = Place(part.at, part.turn);
    switch (part.shape) {
      case RiflePart::Shape::Lathe: AppendLathe(mesh, part.profile, part.segments, place, part.folds, seed); break;
      case RiflePart::Shape::Box: AppendRoundedBox(mesh, part.size, part.round, kBoxCornerSteps, place); break;
      case RiflePart::Shape::Loft:
        AppendLoft(mesh, part.stations, part.round, kLoftCornerSteps, part.finish.grain > 0 ? kGrainStep : 0, place);
        break;
    }
    Paint(mesh, first, part.finish, seed);
    // The step runs for every part, grained or not, and wraps at 32 bits. Inserting or moving a
    // part therefore changes the seeds of the parts after it.
    seed = seed * 747796405u + 2891336453u;  // each part its own grain
  }
  // Runs once, after the last Paint, because the `first` offsets hold only while the vertices stay
  // in the order they were appended.
  FinishMesh(mesh);
  return mesh;
}

}  // namespace art
