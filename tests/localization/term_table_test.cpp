// The term table reads CSV as spreadsheets write it, and a broken table is refused with the
// file and line of the fault.
#include <gtest/gtest.h>

#include <string>

#include "platform/localization/term_table.h"

namespace rl {
namespace {

TEST(TermTableTest, ReadsQuotedCellsLanguagesAndFallbacks) {
    // The three bytes before Key are a UTF-8 byte order mark, which must not become part of the
    // first header cell. Rows end in both CRLF and LF, and the blank one adds no term, so PAUSE,
    // HINT and BACK make the three counted below.
    const std::string text =
        "\xEF\xBB\xBFKey,English [en],German [de],Russian\r\n"
        "PAUSE,Pause,Pause,Пауза\r\n"
        "\r\n"
        "HINT,\"Win, then \"\"rest\"\"\",\"Zeile eins\r\nZeile zwei\",\n"
        "BACK,Back\n";
    std::string error;
    const auto table = TermTable::parse(text, "terms.csv", error);
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->languages().size(), 3u);
    EXPECT_EQ(table->languages()[1].code, "de");
    EXPECT_EQ(table->languages()[1].name, "German");
    EXPECT_EQ(table->languages()[2].code, "Russian");  // no brackets: the name is the code
    // The lookup ignores case and takes either the name or the code; -1 means no such column.
    EXPECT_EQ(table->language_index("GERMAN"), 1);
    EXPECT_EQ(table->language_index("DE"), 1);
    EXPECT_EQ(table->language_index("fr"), -1);
    EXPECT_EQ(table->term_count(), 3u);

    EXPECT_EQ(table->text("PAUSE", 2), "Пауза");
    EXPECT_EQ(table->text("HINT", 0), "Win, then \"rest\"");
    // The CRLF inside the quoted cell comes back as a single LF.
    EXPECT_EQ(table->text("HINT", 1), "Zeile eins\nZeile zwei");
    EXPECT_EQ(table->text("HINT", 2), "Win, then \"rest\"");  // empty cell: the first language
    EXPECT_EQ(table->text("BACK", 1), "Back");                 // dropped trailing cells too
    // The first language stands in for an empty cell only; an unknown key gives no text at all.
    EXPECT_FALSE(table->text("NOPE", 0));
}

struct BrokenCase {
    const char* name;
    std::string text;
    std::string expected;  // in the error
};

TEST(TermTableTest, BrokenTablesNameTheFileAndLine) {
    const std::string header = "Key,English [en],German [de]\n";
    const BrokenCase cases[] = {
        {"unclosed quote", header + "A,a,b\nB,\"never\nclosed,x\n", "terms.csv:3: a quoted cell is never closed"},
        {"text after closing quote", header + "A,\"a\"b,c\n", "terms.csv:2: text after the closing quote"},
        {"stray quote", header + "A,a\"b,c\n", "terms.csv:2: a quote inside an unquoted cell"},
        {"too many cells", header + "A,a,b\n\"B\nB\",a,b,c\n", "terms.csv:3: more cells than the header"},
        {"no header", "PAUSE,Pause,Pause\n", "terms.csv:1: the first row must be the header"},
        {"no languages", "Key\nA\n", "terms.csv:1: the header names no language column"},
        {"language twice", "Key,English [en],Englisch [en]\n", "terms.csv:1: language column 3"},
        {"twice the same key", header + "A,a,b\nB,a,b\nA,c,d\n", "terms.csv:4: the key \"A\" is already on line 2"},
        {"row without key", header + ",a,b\n", "terms.csv:2: a row without a key"},
        {"not UTF-8", header + "A,caf\xE9,b\n", "terms.csv:2: a cell is not valid UTF-8"},
        {"empty file", "", "terms.csv:1: the first row must be the header"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(TermTable::parse(c.text, "terms.csv", error));
        // Only a part of the message is compared, so its wording after that part may change
        // freely.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rl
