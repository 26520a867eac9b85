/*
 * Checks how comma-separated text becomes rows of cells, how a cell becomes an integer, and how a
 * bad cell is reported. A recording subclass stands in for a real table, so the splitting rules
 * are tested without any conversion. The stage and hand loaders then take text through
 * LoadFromText, where a cell that can't be converted is thrown as a CsvLoadError. The header is
 * not passed on as a row, but its names return in the error as the field.
 */
#include "vorn/data/SimpleCsvDataLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/HandDataLoader.h"
#include "data/StageDataLoader.h"
#include "vorn/data/CsvLoadError.h"
#include "vorn/data/ParseInt32.h"

namespace {

// Keeps every row the parser hands over, exactly as it hands it over.
class RecordingLoader : public Vorn::SimpleCsvDataLoader {
 public:
  // Holds copies of the cells, because the parser hands over views into text that may be gone by
  // the time a test looks at them.
  struct Row {
    int index;
    std::vector<std::string> cells;
  };
  void Parse(std::string_view text) { LoadCsv(text, ','); }
  std::vector<Row> rows;

 protected:
  // Called by LoadCsv once for each row it keeps. The index is recorded as given, so the tests can
  // check the numbering too.
  void OnLoadRowData(int index, const std::vector<std::string_view>& valueStrs) override {
    rows.push_back({index, std::vector<std::string>(valueStrs.begin(), valueStrs.end())});
  }
};

using Cells = std::vector<std::string>;

std::vector<Cells> CellsOf(const RecordingLoader& loader) {
  std::vector<Cells> cells;
  for (const auto& row : loader.rows) cells.push_back(row.cells);
  return cells;
}

TEST(SimpleCsvDataLoader, HeaderIsSkippedWhateverItHolds) {
  // The first line is dropped by position, not by content: a header of numbers goes, and so does
  // an empty one, which is not passed over in search of a later header.
  for (const char* text : {"id,rare\n1,0\n", "5,1\n1,0\n", "\n1,0\n"}) {
    RecordingLoader loader;
    loader.Parse(text);
    EXPECT_EQ(CellsOf(loader), (std::vector<Cells>{{"1", "0"}})) << text;
  }
}

TEST(SimpleCsvDataLoader, BlankLinesCrLfAndSpacesReadAsBareCells) {
  RecordingLoader loader;
  // Spaces and tabs around a cell are trimmed, and lines with nothing else in them are skipped. An
  // empty cell between two commas is kept, so "9,,3" has three cells.
  loader.Parse("id,rare\r\n 7 , 1 \r\n\r\n   \n\t8,0\r\n9,,3\n\n");
  EXPECT_EQ(CellsOf(loader), (std::vector<Cells>{{"7", "1"}, {"8", "0"}, {"9", "", "3"}}));
  // Skipped lines do not count as rows.
  ASSERT_EQ(loader.rows.size(), 3u);
  EXPECT_EQ(loader.rows[0].index, 0);
  EXPECT_EQ(loader.rows[1].index, 1);
  EXPECT_EQ(loader.rows[2].index, 2);
}

TEST(SimpleCsvDataLoader, CarriageReturnsInsideALineAreDropped) {
  RecordingLoader loader;
  // The first return stands between 1 and 2 and does not split the line, so the cell reads 12. The
  // two before the newline vanish as well.
  loader.Parse("h\n1\r2,3\r\r\n");
  EXPECT_EQ(CellsOf(loader), (std::vector<Cells>{{"12", "3"}}));
}

TEST(SimpleCsvDataLoader, HeaderOnlyOrEmptyTextGivesNoRows) {
  for (const char* text : {"", "id,rare", "id,rare\n", "id,rare\r\n\r\n"}) {
    RecordingLoader loader;
    loader.Parse(text);
    EXPECT_TRUE(loader.rows.empty()) << text;
  }
}

TEST(ParseInt32, ReadsWhatThePlatformParserAccepts) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // Outer whitespace, one sign and leading zeros are accepted. Anything else left in the text
  // refuses the whole cell, so "12a" is not read as 12, and a number one past either end of the
  // range is refused, not clamped.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {" -7 ", -7},
      {"+15", 15},
      {"\t3\r", 3},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"1 2", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Vorn::ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

// A damaged table must say where it is damaged: which table, which line of the file, which cell.
TEST(SimpleCsvDataLoader, MalformedRowNamesTableLineAndCell) {
  struct Case {
    const char* text;
    int line;
    int column;
    const char* field;
    const char* cell;
  };
  // A row that is too short is reported at the first cell it lacks: "1,2" fails at column 3 with
  // an empty cell, just as "1,1," does.
  const Case cases[] = {
      {"stage_id,section_id,coin\n1,1,20\n\n1,x2,20\n", 4, 2, "section_id", "x2"},
      {"stage_id,section_id,coin\r\n1,1,20\r\n1,2\r\n", 3, 3, "coin", ""},
      {"stage_id,section_id,coin\n1,1,\n", 2, 3, "coin", ""},
      {"stage_id,section_id,coin\n1,1,99999999999\n", 2, 3, "coin", "99999999999"},
  };
  for (const Case& c : cases) {
    Project::StageDataLoader loader;
    try {
      loader.LoadFromText(c.text, "Common/Data/StageData/StageData");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const Vorn::CsvLoadError& e) {
      EXPECT_EQ(e.Table(), "Common/Data/StageData/StageData");
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_EQ(e.Column(), c.column) << c.text;
      EXPECT_EQ(e.Field(), c.field) << c.text;
      EXPECT_EQ(e.Cell(), c.cell) << c.text;
      const std::string message = e.what();
      EXPECT_NE(message.find("Common/Data/StageData/StageData"), std::string::npos) << message;
      EXPECT_NE(message.find("line " + std::to_string(c.line)), std::string::npos) << message;
      EXPECT_NE(message.find("cell " + std::to_string(c.column)), std::string::npos) << message;
    }
    // Never half loaded.
    EXPECT_EQ(loader.GetStageTotalCoin(1), 0);
    // The first two cases have a good row before the bad one, and even that row must not be kept
    // after the error.
    EXPECT_EQ(loader.Get(1, 1, 1), nullptr);
  }
}

TEST(SimpleCsvDataLoader, ErrorMessageKeepsControlCharactersReadable) {
  Project::HandDataLoader loader;
  try {
    // The cell holds an escape sequence that would clear a terminal if the message printed it raw.
    loader.LoadFromText(std::string("id,rare\n1,\x01\x1b[2J\n"), "hands");
    FAIL();
  } catch (const Vorn::CsvLoadError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    // The doubled backslash means the message must contain the four visible characters \x1b in
    // place of the single escape byte.
    EXPECT_NE(message.find("\\x1b"), std::string::npos) << message;
  }
}

TEST(SimpleCsvDataLoader, ExtraCellsAreIgnored) {
  Project::HandDataLoader loader;
  loader.LoadFromText("id,rare,name\n3,1,Dragon Claw,whatever\n");
  // The row has four cells under three headings and still loads as one entry.
  ASSERT_EQ(loader.DataList().size(), 1u);
  EXPECT_EQ(loader.DataList()[0].id, 3);
  EXPECT_EQ(loader.DataList()[0].rare, 1);
}

}  // namespace
