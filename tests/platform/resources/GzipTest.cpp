// Packed JSON resources: what the stage builder packs, the loader unpacks to the same text; a file
// packed by the standard tool reads too; a damaged or oversized file is refused with a reason, never
// trusted; a plain fixture in front of a packed file still wins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/resources/Gzip.h"
#include "platform/resources/Resources.h"
#include "support/TempAssets.h"

namespace {

namespace Gzip = Platform::Gzip;

// `gzip -n` of {"stage": [1, 2, 3]} and a newline.
const unsigned char STANDARD[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xab, 0x56, 0x2a, 0x2e,
                                  0x49, 0x4c, 0x4f, 0x55, 0xb2, 0x52, 0x88, 0x36, 0xd4, 0x51, 0x30, 0xd2, 0x51, 0x30,
                                  0x8e, 0xad, 0xe5, 0x02, 0x00, 0x62, 0x72, 0xe0, 0x85, 0x15, 0x00, 0x00, 0x00};

// The length is given because the data contains zero bytes; a string built from the pointer alone
// would end at the first one.
std::string Standard() { return {reinterpret_cast<const char*>(STANDARD), sizeof STANDARD}; }

TEST(Gzip, PacksAndUnpacksTheSameTextAndReadsTheStandardTool) {
  std::string error;
  // The empty text matters too: it must pack to something that is recognised as packed and unpacks
  // to nothing.
  for (const std::string& text : {std::string(), std::string("{}"), std::string(200000, 'x'),
                                  nlohmann::json{{"a", {1.5, 2, "three"}}, {"b", std::string(3000, 'q')}}.dump()}) {
    const std::string packed = Gzip::Pack(text);
    EXPECT_TRUE(Gzip::LooksPacked(packed));
    EXPECT_EQ(Gzip::Unpack(packed, error), text) << error;
    EXPECT_EQ(Gzip::Pack(text), packed) << "the same text packs to the same bytes";
  }
  EXPECT_LT(Gzip::Pack(std::string(200000, 'x')).size(), 2000u);
  // A round trip alone would not notice a mistake that Pack and Unpack share; these bytes were
  // packed by another program.
  EXPECT_EQ(Gzip::Unpack(Standard(), error), "{\"stage\": [1, 2, 3]}\n") << error;
}

TEST(Gzip, RefusesWhatIsDamagedOrClaimsTooMuch) {
  const std::string good = Gzip::Pack(std::string(5000, 'a') + "tail");
  // XOR with a value other than 0 always changes the byte, so the damage is certain.
  const auto flipped = [&](size_t at) {
    std::string s = good;
    s[at] = static_cast<char>(s[at] ^ 0x55);
    return s;
  };
  std::string huge = good;
  // The size is stored lowest byte first, so the last byte of the file is its highest.
  huge[huge.size() - 1] = 0x7f;  // claims 2 GiB
  std::string named = Standard();
  named[3] = 0x08;  // a file name follows the header
  // Gzip has a 10-byte header, so byte 12 lies in the stream. The last 8 bytes are the checksum
  // and then the size, so size() - 6 hits the checksum and size() - 4 the lowest byte of the size:
  // 5004 becomes 5081.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"plain text", "{\"a\": 1}"},
      {"the header alone", good.substr(0, 10)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"a damaged stream", flipped(12)},
      {"a wrong checksum", flipped(good.size() - 6)},
      {"a size that does not match", flipped(good.size() - 4)},
      {"a size past the limit", huge},
      {"header fields this reader does not take", named},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Gzip::Unpack(c.bytes, error).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(Gzip, JsonResourcesMayBePackedAndAPlainFixtureWins) {
  TestSupport::TempAssets packedRoot;
  packedRoot.Write("Cases/stage", Gzip::Pack(R"({"name": "packed"})"), "json.gz");
  // This one unpacks well but holds unfinished JSON, while the next is good JSON in a packed file
  // cut after 14 bytes. The two must give different messages.
  packedRoot.Write("Cases/broken", Gzip::Pack(R"({"name": )"), "json.gz");
  packedRoot.Write("Cases/damaged", Gzip::Pack(R"({"name": "x"})").substr(0, 14), "json.gz");
  std::string error;
  auto json = Platform::Resources::LoadJson("Cases/stage", &error);
  ASSERT_TRUE(json) << error;
  EXPECT_EQ((*json)["name"], "packed");
  EXPECT_FALSE(Platform::Resources::LoadJson("Cases/broken", &error));
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
  EXPECT_FALSE(Platform::Resources::LoadJson("Cases/damaged", &error));
  EXPECT_NE(error.find("cannot be unpacked"), std::string::npos) << error;

  TestSupport::TempAssets plainRoot;
  plainRoot.Write("Cases/stage", R"({"name": "plain"})");
  // Both roots have Cases/stage; the plain one is listed first and must be the one that is read.
  Platform::Resources::SetAssetRoots({plainRoot.Dir(), packedRoot.Dir()});
  json = Platform::Resources::LoadJson("Cases/stage", &error);
  ASSERT_TRUE(json) << error;
  EXPECT_EQ((*json)["name"], "plain");
}

}  // namespace
