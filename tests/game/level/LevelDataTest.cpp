/*
 * Defines what a level record looks like as JSON text and which texts are accepted back. The
 * writer must give compact text with a fixed field order from which each finite float returns bit
 * for bit. The reader is lenient about order, extra keys and missing keys, but returns null for
 * the whole record as soon as a present value has the wrong type or the text is malformed, too
 * deep or too long. Tests go from ToJsonString to LevelData::Create, or feed Create texts written
 * by hand.
 */
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Target and mode have defaults because plain bricks and still objects do not move. The vectors
// are taken as given, so an empty scale means zero and not one.
LevelObjectData Entry(std::string path, eng::Vector3 pos, eng::Vector3 rot, eng::Vector3 scale,
                      eng::Vector3 target = {}, MovingMode mode = MovingMode::STRAIGHT) {
  LevelObjectData o;
  o.path = std::move(path);
  o.pos = pos;
  o.rot = rot;
  o.scale = scale;
  o.target = target;
  o.movingMode = mode;
  return o;
}

// Comparing bit patterns tells -0.0 from 0.0, which the == operator treats as equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

void ExpectSameBits(const eng::Vector3& a, const eng::Vector3& b) {
  EXPECT_EQ(Bits(a.x), Bits(b.x));
  EXPECT_EQ(Bits(a.y), Bits(b.y));
  EXPECT_EQ(Bits(a.z), Bits(b.z));
}

void ExpectSameBits(const LevelObjectData& a, const LevelObjectData& b) {
  EXPECT_EQ(a.path, b.path);
  ExpectSameBits(a.pos, b.pos);
  ExpectSameBits(a.rot, b.rot);
  ExpectSameBits(a.scale, b.scale);
  ExpectSameBits(a.target, b.target);
  EXPECT_EQ(a.movingMode, b.movingMode);
}

// ------------------------------------------------------------ round trips

struct RoundTripCase {
  const char* name;
  LevelObjectData entry;
};

// Each entry travels inside an otherwise fixed level, so a failure points at the entry's own
// values.
class LevelRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(LevelRoundTrip, WriteThenReadKeepsEveryValue) {
  LevelData level;
  level.backgroundId = 2;
  level.background = "Background/Level1/lv3";
  level.objects.push_back(GetParam().entry);

  const std::string text = level.ToJsonString();
  const auto back = LevelData::Create(text);
  // Create reports a refusal as null, so this has to stop the test before the record is used; the
  // text is printed to show what was refused.
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->backgroundId, 2);
  EXPECT_EQ(back->background, "Background/Level1/lv3");
  ASSERT_EQ(back->objects.size(), 1u);
  ExpectSameBits(back->objects[0], GetParam().entry);
  // A second cycle writes the very same text.
  EXPECT_EQ(back->ToJsonString(), text);
}

// The name becomes part of the test's name, so it must be unique in the list and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Entries, LevelRoundTrip,
    ::testing::Values(
        RoundTripCase{"Brick", Entry("Bricks/Level1/brick_03", {-4.5f, 1.25f, 0}, {0, 0, 90}, {0.72f, 0.72f, 0.72f})},
        RoundTripCase{"FlippedObject", Entry("Traps/Saw", {3, -2, 0}, {0, 180, 0}, {1, 1, 1})},
        RoundTripCase{"FlyingHazard", Entry("Traps/Bat", {1, 2, 0}, {0, 0, 0}, {1, 1, 1}, {0, 3, 0}, MovingMode::CIRCULAR)},
        RoundTripCase{"PatrollingHazard", Entry("Traps/Spiker", {7.5f, 0.5f, 0}, {0, 180, 0}, {1.5f, 1.5f, 1.5f}, {-2.5f, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDataText, SmallRecordIsCompactInDeclarationOrder) {
  LevelData level;
  level.background = "Background/Level1/lv1";
  level.objects.push_back(Entry("Bricks/b1", {1.5f, -2, 0}, {0, 180, 0}, {1, 1, 1}));
  level.objects.push_back(Entry("Traps/Bat", {0, 0.1f, 0}, {}, {0.5f, 0.5f, 0.5f}, {0, 3, 0}, MovingMode::CIRCULAR));
  // Whole numbers carry no decimal point (-2, not -2.0), zero vectors are written out in full, and
  // the mode is written as its number, 1 for CIRCULAR.
  EXPECT_EQ(level.ToJsonString(),
            "{\"backgroundId\":0,\"background\":\"Background/Level1/lv1\",\"objects\":["
            "{\"path\":\"Bricks/b1\",\"pos\":{\"x\":1.5,\"y\":-2,\"z\":0},\"rot\":{\"x\":0,\"y\":180,\"z\":0},"
            "\"scale\":{\"x\":1,\"y\":1,\"z\":1},\"target\":{\"x\":0,\"y\":0,\"z\":0},\"movingMode\":0},"
            "{\"path\":\"Traps/Bat\",\"pos\":{\"x\":0,\"y\":0.1,\"z\":0},\"rot\":{\"x\":0,\"y\":0,\"z\":0},"
            "\"scale\":{\"x\":0.5,\"y\":0.5,\"z\":0.5},\"target\":{\"x\":0,\"y\":3,\"z\":0},\"movingMode\":1}]}");
}

TEST(LevelDataText, EmptyRecordWritesEveryFieldAndReadsBackEmpty) {
  // Even default values are written, so the text always shows the full set of top-level fields.
  const LevelData level;
  EXPECT_EQ(level.ToJsonString(), "{\"backgroundId\":0,\"background\":\"\",\"objects\":[]}");
  const auto back = LevelData::Create(level.ToJsonString());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, level);
}

struct FloatCase {
  const char* name;
  float value;
};

class FloatRoundTrip : public ::testing::TestWithParam<FloatCase> {};

// The value goes into each component, negated in some, so both signs and all four vectors are
// covered by one entry.
TEST_P(FloatRoundTrip, ReadsBackBitExact) {
  const float v = GetParam().value;
  LevelData level;
  level.objects.push_back(Entry("p", {v, -v, v}, {v, v, v}, {v, v, v}, {v, v, -v}));
  const auto back = LevelData::Create(level.ToJsonString());
  ASSERT_NE(back, nullptr) << level.ToJsonString();
  ASSERT_EQ(back->objects.size(), 1u);
  ExpectSameBits(back->objects[0], level.objects[0]);
}

// These are the values where a text form tends to lose bits: fractions with no exact binary form,
// the largest and smallest magnitudes, the sign of zero, and 16777216, which is 2 to the 24th,
// where a float stops holding every whole number.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatRoundTrip,
    ::testing::Values(FloatCase{"Tenth", 0.1f}, FloatCase{"MinusTwoAndAHalf", -2.5f}, FloatCase{"Tiny", 1e-7f},
                      FloatCase{"Huge", 3.4e38f}, FloatCase{"EditorScale", 0.72f}, FloatCase{"Third", 1.0f / 3.0f},
                      FloatCase{"NegativeZero", -0.0f}, FloatCase{"Max", std::numeric_limits<float>::max()},
                      FloatCase{"Subnormal", std::numeric_limits<float>::denorm_min()},
                      FloatCase{"BeyondIntegerPrecision", 16777216.0f}, FloatCase{"Angle", 359.99997f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDataText, FloatsUseTheShortestDigitsOfTheFloat) {
  LevelData level;
  // Widened to a double, 0.1f would print as 0.10000000149011612, so finding plain 0.1 shows that
  // the float itself was formatted.
  level.objects.push_back(Entry("p", {0.1f, 0.72f, 1e-7f}, {}, {}));
  const std::string text = level.ToJsonString();
  // Digits of the float itself, not of a double widened from it.
  EXPECT_NE(text.find("\"pos\":{\"x\":0.1,\"y\":0.72,\"z\":1e-07}"), std::string::npos) << text;
}

// JSON has no notation for NaN or infinity, and writing one would make the text unreadable. Zero
// keeps the record loadable at the price of the value.
TEST(LevelDataText, NonFiniteFloatsAreWrittenAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  LevelData level;
  level.objects.push_back(Entry("p", {nan, inf, -inf}, {}, {1, 1, 1}));
  const std::string text = level.ToJsonString();
  EXPECT_NE(text.find("\"pos\":{\"x\":0,\"y\":0,\"z\":0}"), std::string::npos) << text;
  const auto back = LevelData::Create(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->objects[0].pos, eng::Vector3(0, 0, 0));
}

TEST(LevelDataText, StringsAreEscapedAndReadBack) {
  LevelData level;
  // Covers a quote, a backslash, two control characters with short escapes and one that needs a
  // numeric escape.
  level.background = "Background/\"odd\"\\name\n\t\x01";
  level.objects.push_back(Entry("Traps/Säge \xE2\x82\xAC", {}, {}, {}));
  const std::string text = level.ToJsonString();
  // Control characters must appear in escaped form, since JSON does not allow them raw inside a
  // string.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find('\x01'), std::string::npos);
  const auto back = LevelData::Create(text);
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->background, level.background);
  EXPECT_EQ(back->objects[0].path, level.objects[0].path);
}

// The reader refuses invalid UTF-8, so the writer has to replace such bytes or it would produce a
// level that cannot be opened again. The replacement loses the original byte, but the rest of the
// entry survives.
TEST(LevelDataText, InvalidUtf8InAFieldStillWritesReadableText) {
  LevelData level;
  level.background = "bg\xFF";
  // 0xC3 opens a two-byte sequence that never continues, unlike 0xFF above, which cannot occur in
  // UTF-8 at all.
  level.objects.push_back(Entry("Traps/\xC3", {1, 2, 0}, {}, {1, 1, 1}));
  const auto back = LevelData::Create(level.ToJsonString());
  ASSERT_NE(back, nullptr) << level.ToJsonString();
  EXPECT_EQ(back->background, "bg\xEF\xBF\xBD");  // U+FFFD
  EXPECT_EQ(back->objects[0].path, "Traps/\xEF\xBF\xBD");
  EXPECT_EQ(back->objects[0].pos, eng::Vector3(1, 2, 0));
}

// ------------------------------------------------------------ lenient reading

TEST(LevelDataRead, AcceptsOtherOrderExtraKeysAndMissingKeys) {
  // The text begins with a byte order mark and blanks and ends with line breaks, and the unknown
  // keys hold nested values, so the reader has to skip whole structures and not just single words.
  const auto level = LevelData::Create(
      "\xEF\xBB\xBF  {\"objects\":[{\"movingMode\":1,\"extra\":{\"deep\":[1,null,true,{\"a\":\"b\"}]},"
      "\"target\":{\"z\":3,\"y\":2,\"x\":1,\"w\":9},\"path\":\"Traps/Bat\"},"
      "{\"pos\":{\"y\":4}},{}],\"note\":null,\"background\":\"Background/Level2/lv5\",\"version\":[2]}\r\n\n");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->backgroundId, 0);
  EXPECT_EQ(level->background, "Background/Level2/lv5");
  ASSERT_EQ(level->objects.size(), 3u);

  const LevelObjectData& bat = level->objects[0];
  EXPECT_EQ(bat.path, "Traps/Bat");
  EXPECT_EQ(bat.target, eng::Vector3(1, 2, 3));
  EXPECT_EQ(bat.movingMode, MovingMode::CIRCULAR);
  EXPECT_EQ(bat.pos, eng::Vector3());

  // A vector may be partly given: y is read and the absent x and z are zero.
  EXPECT_EQ(level->objects[1].pos, eng::Vector3(0, 4, 0));
  // Missing vectors, scale included, read as zero; missing mode as STRAIGHT.
  EXPECT_EQ(level->objects[2], LevelObjectData{});
}

TEST(LevelDataRead, NumbersInEitherNotation) {
  // An integer field takes 1.0 because its value is whole. 18446744073709551615 is 2 to the 64th
  // minus one, too large for a signed 64-bit integer, so it must reach the float without passing
  // through one.
  const auto level = LevelData::Create(
      "{\"backgroundId\":3,\"objects\":[{\"pos\":{\"x\":2,\"y\":-1.0,\"z\":1E2},"
      "\"scale\":{\"x\":1.0e0,\"y\":18446744073709551615,\"z\":-7},\"movingMode\":1.0,"
      "\"target\":{\"x\":1e-50,\"y\":-1e-60}}]}");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->backgroundId, 3);
  EXPECT_EQ(level->objects[0].pos, eng::Vector3(2, -1, 100));
  EXPECT_EQ(level->objects[0].scale, eng::Vector3(1, 18446744073709551615.0f, -7));
  EXPECT_EQ(level->objects[0].movingMode, MovingMode::CIRCULAR);
  // Too small for a float is zero, not an error.
  EXPECT_EQ(level->objects[0].target, eng::Vector3(0, 0, 0));
}

TEST(LevelDataRead, UnknownMovingModeReadsAsStraight) {
  // A whole number outside the known modes is tolerated, even one too large for 64 bits. A
  // fraction or a string in the same field refuses the record, as the list of bad texts shows.
  for (const char* mode : {"-1", "2", "7", "99999999999999999999"}) {
    const auto level = LevelData::Create(std::string("{\"objects\":[{\"movingMode\":") + mode + "}]}");
    ASSERT_NE(level, nullptr) << mode;
    EXPECT_EQ(level->objects[0].movingMode, MovingMode::STRAIGHT) << mode;
  }
}

// The later value replaces the earlier one and is not merged with it. The second pos gives just y,
// so x falls back to 0 instead of keeping 1, and the second objects list leaves one entry, not
// two.
TEST(LevelDataRead, RepeatedKeysKeepTheLastValue) {
  const auto level = LevelData::Create(
      "{\"objects\":[{\"path\":\"a\"}],\"objects\":[{\"pos\":{\"x\":1,\"y\":2},\"pos\":{\"y\":5},\"path\":\"b\"}]}");
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->objects.size(), 1u);
  EXPECT_EQ(level->objects[0].path, "b");
  EXPECT_EQ(level->objects[0].pos, eng::Vector3(0, 5, 0));
}

// The brackets are balanced, so the text is valid JSON at any depth and can be refused for its
// nesting alone.
std::string Nested(int depth) {
  return "{\"extra\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"objects\":[]}";
}

TEST(LevelDataRead, TextUpToTheSizeLimitIsRead) {
  const std::string record = "{\"objects\":[]}";
  // Blanks pad the record to exactly the limit, so the size is the one thing being tested.
  EXPECT_NE(LevelData::Create(record + std::string(level_limits::kMaxTextBytes - record.size(), ' ')), nullptr);
}

TEST(LevelDataRead, NestingUpToTheLimitIsAccepted) {
  // The record itself is one level; 63 arrays inside make 64.
  EXPECT_NE(LevelData::Create(Nested(63)), nullptr);
  // With 64 arrays the record itself makes 65 levels, one too many, even though they sit under a
  // key the reader otherwise ignores.
  EXPECT_EQ(LevelData::Create(Nested(64)), nullptr);
}

// ------------------------------------------------------------ no record

struct BadText {
  const char* name;
  std::string text;
};

class LevelBadText : public ::testing::TestWithParam<BadText> {};

// No partial result is allowed: one bad entry among good ones still means no record at all.
TEST_P(LevelBadText, YieldsNoRecord) {
  EXPECT_EQ(LevelData::Create(GetParam().text), nullptr);
}

// A valid record that several of the texts below spoil in one way: cut short by three characters,
// wrapped in an array, doubled or followed by a stray letter.
const std::string kGood = "{\"objects\":[{\"path\":\"a\",\"pos\":{\"x\":1,\"y\":2,\"z\":0}}]}";

// Some limits are worth knowing. A background number of 4294967296 does not fit an int, and 1e39
// exceeds the float maximum of about 3.4e38; both refuse the record, whereas a number too small
// for a float reads as zero. Texts with a zero byte are given an explicit length, because the
// string would otherwise end there: 14 characters of record plus the zero make 15. The over-long
// text pads the same 14 characters with the limit minus 13 blanks, one byte past the limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelBadText,
    ::testing::Values(
        BadText{"Empty", ""}, BadText{"Whitespace", " \t\r\n "}, BadText{"BomOnly", "\xEF\xBB\xBF"},
        BadText{"BrokenBom", "\xEF\xBB{}"}, BadText{"Truncated", kGood.substr(0, kGood.size() - 3)},
        BadText{"TopLevelArray", "[" + kGood + "]"}, BadText{"TopLevelNumber", "5"},
        BadText{"TopLevelString", "\"level\""}, BadText{"TopLevelNull", "null"},
        BadText{"TrailingGarbage", kGood + "x"}, BadText{"TwoRecords", kGood + kGood},
        BadText{"TrailingComma", "{\"objects\":[],}"}, BadText{"Comment", "{/* c */\"objects\":[]}"},
        BadText{"SingleQuotes", "{'objects':[]}"}, BadText{"NulByte", std::string("{\"objects\":[]}\0", 15)},
        BadText{"NulThenGarbage", std::string("{\"objects\":[]}\0garbage", 22)},
        BadText{"ObjectsNotArray", "{\"objects\":{}}"}, BadText{"ObjectsNull", "{\"objects\":null}"},
        BadText{"EntryNotObject", "{\"objects\":[5]}"}, BadText{"EntryArray", "{\"objects\":[[]]}"},
        BadText{"OneBadEntryAmongGood", "{\"objects\":[{},{\"path\":7},{}]}"},
        BadText{"BackgroundNumber", "{\"background\":1}"}, BadText{"BackgroundIdString", "{\"backgroundId\":\"0\"}"},
        BadText{"BackgroundIdFraction", "{\"backgroundId\":0.5}"},
        BadText{"BackgroundIdBeyondInt", "{\"backgroundId\":4294967296}"},
        BadText{"PosString", "{\"objects\":[{\"pos\":\"1,2,0\"}]}"},
        BadText{"PosArray", "{\"objects\":[{\"pos\":[1,2,0]}]}"},
        BadText{"ComponentNull", "{\"objects\":[{\"rot\":{\"y\":null}}]}"},
        BadText{"ComponentBool", "{\"objects\":[{\"scale\":{\"x\":true}}]}"},
        BadText{"ComponentString", "{\"objects\":[{\"target\":{\"x\":\"3\"}}]}"},
        BadText{"MovingModeString", "{\"objects\":[{\"movingMode\":\"1\"}]}"},
        BadText{"MovingModeFraction", "{\"objects\":[{\"movingMode\":0.5}]}"},
        BadText{"BeyondFloatRange", "{\"objects\":[{\"pos\":{\"x\":1e39}}]}"},
        BadText{"BeyondDoubleRange", "{\"objects\":[{\"pos\":{\"x\":-1e400}}]}"},
        BadText{"InvalidUtf8InString", "{\"background\":\"bg\xFF\"}"},
        BadText{"OverlongUtf8", "{\"objects\":[{\"path\":\"\xC0\xAF\"}]}"},
        BadText{"TruncatedUtf8", "{\"background\":\"\xE2\x82\"}"},
        BadText{"LoneSurrogateEscape", "{\"background\":\"\\ud800\"}"},
        BadText{"Utf8OutsideString", "{\"objects\":[]\xC3\xA9}"},
        BadText{"DeepArrays", std::string(100000, '[')},
        BadText{"LongerThanALevelMayBe",
                "{\"objects\":[]}" + std::string(level_limits::kMaxTextBytes - 13, ' ')},
        BadText{"DeepInsideExtraKey", "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        BadText{"DeepObjects", [] {
                  // Builds 50000 nested objects that are never closed. The reader has to give up
                  // at its nesting limit instead of following them all the way down.
                  std::string s;
                  for (int i = 0; i < 50000; ++i) s += "{\"a\":";
                  return s;
                }()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
