// The interface's texts in the chosen language: switching, missing terms, broken tables, the
// remembered choice, the language buttons, and the game's own table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/localization/csv_reader.h"
#include "platform/localization/language_switcher.h"
#include "platform/localization/localization.h"
#include "platform/localization/localization_registration.h"
#include "platform/localization/term_table.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

// The Turkish cell of COINS is empty on purpose, to show the fallback. PAUSE reads the same in
// English and German, so COINS is the term that tells those two apart.
constexpr const char* kTable =
    "Key,English [en],German [de],Turkish [tr]\n"
    "PAUSE,Pause,Pause,Duraklat\n"
    "COINS,Coins,Münzen,\n";

class LocalizationTest : public ::testing::Test {
protected:
    // The table is written in the constructor, so it is in place before a test starts its engine.
    LocalizationTest() { assets.write(Localization::game_table, kTable); }

    // Each call makes a new engine over the same two folders, so calling it twice plays a restart
    // of the game.
    std::unique_ptr<Engine> start_engine() {
        return std::make_unique<Engine>(EngineSettings{.asset_root = assets.path(), .data_dir = data.path()});
    }

    TempFolder assets;
    TempFolder data;
};

TEST_F(LocalizationTest, SwitchingLanguageChangesTextsAndVersion) {
    auto engine = start_engine();
    Localization& texts = engine->system<Localization>();
    EXPECT_EQ(texts.languages(), (std::vector<std::string>{"en", "de", "tr"}));
    EXPECT_EQ(texts.language(), "en");
    EXPECT_EQ(texts.translate("COINS"), "Coins");

    const int before = texts.version();
    // A language can be chosen by its name or by its code; the code is what language() gives back.
    EXPECT_TRUE(texts.set_language("German"));
    EXPECT_EQ(texts.language(), "de");
    EXPECT_EQ(texts.translate("COINS"), "Münzen");
    EXPECT_GT(texts.version(), before);

    const int german = texts.version();
    EXPECT_TRUE(texts.set_language("de"));
    EXPECT_EQ(texts.version(), german) << "choosing the language shown again changes nothing";

    EXPECT_TRUE(texts.set_language("tr"));
    EXPECT_EQ(texts.translate("PAUSE"), "Duraklat");
    EXPECT_EQ(texts.translate("COINS"), "Coins") << "an untranslated cell shows the first language";

    LogCapture log;
    EXPECT_FALSE(texts.set_language("Klingon"));
    // A refused choice leaves the language as it was.
    EXPECT_EQ(texts.language(), "tr");
    EXPECT_TRUE(log.contains("Klingon"));
}

TEST_F(LocalizationTest, MissingTermShowsItselfAndIsLoggedOnce) {
    auto engine = start_engine();
    Localization& texts = engine->system<Localization>();
    LogCapture log;
    EXPECT_EQ(texts.translate("NO SUCH TERM"), "NO SUCH TERM");
    EXPECT_EQ(texts.translate("NO SUCH TERM"), "NO SUCH TERM");
    EXPECT_EQ(log.count("\"NO SUCH TERM\""), 1);
}

TEST_F(LocalizationTest, BrokenTableShowsTermsAndTheGameGoesOn) {
    auto engine = start_engine();
    Localization& texts = engine->system<Localization>();
    // German is chosen first, so that the end of the test can show the choice outliving two failed
    // loads.
    texts.set_language("de");
    // The quote opens on the second line and never closes; the log must name the file and that
    // line.
    const auto broken = assets.write("localization/broken.csv", "Key,English [en]\nA,\"open\n");
    LogCapture log;
    EXPECT_FALSE(texts.load(broken));
    EXPECT_TRUE(log.contains(broken.string() + ":2: a quoted cell is never closed"));
    // A failed load does not keep the earlier table: PAUSE had a text a moment ago, and now the
    // term itself is shown and no language is listed.
    EXPECT_EQ(texts.translate("PAUSE"), "PAUSE");
    EXPECT_TRUE(texts.languages().empty());

    EXPECT_FALSE(texts.load("localization/missing.csv"));
    EXPECT_TRUE(log.contains("missing.csv: cannot be read"));

    EXPECT_TRUE(texts.load(Localization::game_table));  // relative: under the assets folder
    EXPECT_EQ(texts.translate("COINS"), "Münzen") << "the chosen language comes back with a good table";
}

TEST_F(LocalizationTest, ChosenLanguageIsShownAtTheNextStart) {
    // The engine is a temporary, gone at the end of this statement, so the next one can know the
    // choice from the data folder alone.
    start_engine()->system<Localization>().set_language("tr");
    EXPECT_EQ(start_engine()->system<Localization>().translate("PAUSE"), "Duraklat");

    // The stored choice is a file named "language" holding the code. A code that the table lacks
    // gives the first language.
    data.write("language", "xx\n");  // a language the table lost since
    EXPECT_EQ(start_engine()->system<Localization>().language(), "en");
}

TEST_F(LocalizationTest, LanguageButtonsSwitchByName) {
    register_localization_types();
    auto engine = start_engine();
    Object& button = engine->scenes().active_scene().create_object("GermanButton");
    auto& switcher = button.add_component<LanguageSwitcher>();
    switcher.language = "de";
    // The component holds the code; the name comes from the column title, "German [de]".
    EXPECT_EQ(switcher.language_name(), "German");

    // The first message applies the code held by the component, the second brings its own
    // language, given by name.
    button.send_message("apply");
    EXPECT_EQ(engine->system<Localization>().language(), "de");
    button.send_message("set_language", Value("Turkish"));
    EXPECT_EQ(engine->system<Localization>().language(), "tr");
}

TEST_F(LocalizationTest, LabelsWithATermFollowTheLanguage) {
    // Replaces the table from the constructor, which has to happen before the engine starts.
    assets.write(Localization::game_table, "Key,English [en],German [de]\nBACK,Back,Zurück\n");
    auto engine = start_engine();
    Text& label = engine->scenes().active_scene().create_object("Label").add_component<Text>();
    label.set_text("placeholder");
    // Once a term is set, its translation is shown in place of the text set before it.
    label.set_term("BACK");
    EXPECT_EQ(label.shown_text(), "Back");
    const auto before = engine->system<UiSystem>().language_version();
    engine->system<Localization>().set_language("de");
    EXPECT_EQ(label.shown_text(), "Zurück");
    EXPECT_NE(engine->system<UiSystem>().language_version(), before) << "so the label is laid out again";
}

TEST(GameTermTableTest, EveryTermIsTranslatedIntoEveryLanguage) {
    // The two string literals are joined at compile time, so the macro has to expand to a literal,
    // not to a variable or a call.
    const std::filesystem::path file = RIDGELINE_SOURCE_ROOT "/assets/localization/terms.csv";
    std::ifstream in(file, std::ios::binary);
    // The extra brackets round the first argument keep this from being parsed as the declaration
    // of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto table = TermTable::parse(text, file.string(), error);
    ASSERT_TRUE(table) << error;
    std::vector<std::string> codes;
    for (const Language& language : table->languages()) codes.push_back(language.code);
    // The order matters as well as the set: the first language is the one shown for untranslated
    // cells.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "it", "pt", "ru", "tr"}));

    CsvError csv_error;
    // The raw rows are read again because translate() covers an empty cell with the first
    // language, which would hide the very gaps looked for here.
    const auto rows = read_csv(text, csv_error);
    ASSERT_TRUE(rows);
    for (const CsvRow& row : *rows) {
        // One cell for the key and one for each language: 9 with the 8 codes above. The header row
        // is held to the same count.
        ASSERT_EQ(row.cells.size(), codes.size() + 1) << "line " << row.line;
        for (std::size_t c = 0; c < row.cells.size(); ++c) EXPECT_FALSE(row.cells[c].empty()) << "line " << row.line << ", column " << c + 1;
    }
    for (const char* term : {"PAUSE", "RESUME", "RESTART", "HOME", "NEXT", "STORE", "SETTINGS", "LANGUAGE", "MUSIC",
                             "SOUND", "ON", "OFF", "SENSITIVITY", "LEVEL", "LOCKED", "BUY", "COINS", "NOT ENOUGH COINS",
                             "MISSION COMPLETE", "MISSION FAILED", "KILLS", "HEAD SHOTS", "UPGRADED"}) {
        // Looking in the first language, index 0, is enough, since the loop above has found every
        // cell of every row filled.
        EXPECT_TRUE(table->text(term, 0)) << term;
    }
}

}  // namespace
}  // namespace rl
