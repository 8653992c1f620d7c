#include "platform/ui/errorbox.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// What follows every message: an empty line, then the two choices.
const std::string choices = "\r\n\r\n" + std::string(ErrorBoxChoices);

TEST(ErrorBoxText, AppendsAFullStopAndTheTwoChoices) {
    EXPECT_EQ(
        ErrorBoxText("\"x\" is an invalid integer"),
        "\"x\" is an invalid integer.\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill "
        "the program.");
    EXPECT_EQ(ErrorBoxText("Ends in a stop."), "Ends in a stop." + choices);
    EXPECT_EQ(ErrorBoxText(""), choices);
    // The message is data: a format directive in it stays as it is.
    EXPECT_EQ(ErrorBoxText("\"%s%n\" is an invalid integer"), "\"%s%n\" is an invalid integer." + choices);
}

TEST(ErrorBoxShownText, ShowsALongLineByItsBeginningAndItsEndAndBreaksLongWords) {
    // A line of the longest length with a word of the longest length shows whole.
    const std::string word(ErrorBoxLongestWord, '9');
    std::string words = word;
    while (words.size() < ErrorBoxLongestLine) words += " 1234567";
    words.resize(ErrorBoxLongestLine);
    EXPECT_EQ(ErrorBoxShownText(words + choices), words + choices);
    EXPECT_EQ(ErrorBoxShownText(word + "9 x"), word + "\r\n9 x");

    // 200 characters, the ellipsis, the last 199, over lines of 50.
    const std::string cut = ErrorBoxShownText(std::string(200, '1') + std::string(30000, '2') + std::string(199, '3'));
    std::string expected = std::string(200, '1') + "\u2026" + std::string(199, '3');
    for (std::size_t line = 350; line > 0; line -= ErrorBoxLongestWord) {
        // The ellipsis is three bytes and one character.
        expected.insert(line <= 200 ? line : line + 2, "\r\n");
    }
    EXPECT_EQ(cut, expected);

    // Characters, not bytes, count; a character is never split.
    std::string cyrillic;
    for (std::size_t i = 0; i < ErrorBoxLongestWord; ++i) cyrillic += "ж";
    EXPECT_EQ(ErrorBoxShownText(cyrillic + " " + cyrillic + "Д"), cyrillic + " " + cyrillic + "\r\nД");
}

TEST(ErrorBoxShownText, IsolatesAQuotedTextThatCouldTurnTheSentenceAround) {
    // Between the first and the last quote of a line; a right-to-left override inside ends there.
    EXPECT_EQ(ErrorBoxShownText("\"\u202E18\" is an invalid integer." + choices),
              "\"\u2068\u202E18\u2069\" is an invalid integer." + choices);
    EXPECT_EQ(ErrorBoxShownText("\"a\"\u05D0\" is x."), "\"\u2068a\"\u05D0\u2069\" is x.");
    // Each kind of character that turns directions: a mark, an isolate, Arabic, an old script.
    for (const char* turning : {"\u200F", "\u2067", "\u0627", "\U00010900"}) {
        EXPECT_EQ(ErrorBoxShownText(std::string("\"1") + turning + "\" x"),
                  std::string("\"\u20681") + turning + "\u2069\" x");
    }
    // Nothing quoted, an empty quote, a lone quote, a text that reads left to right anyway.
    for (const char* alone :
         {"no quote.", "\"\" is an invalid integer.", "a \"\u202E b.", "\"abc \u0414\t\xFF\" is x."}) {
        EXPECT_EQ(ErrorBoxShownText(alone), alone);
    }
    // A long word breaks inside the isolate: each of its lines is isolated on its own.
    const std::string word = "\u202E" + std::string(ErrorBoxLongestWord - 1, '9');
    EXPECT_EQ(ErrorBoxShownText("\"" + word + "\" x"),
              "\"\u2068\u202E" + std::string(ErrorBoxLongestWord - 2, '9') + "\u2069\r\n\u20689\u2069\" x");
    // A long line is cut inside it: the ellipsis stands outside the isolates, and each shown
    // line opens and closes its own.
    const std::string cut = ErrorBoxShownText("\"\u202E" + std::string(30000, '1') + "\" is an invalid integer.");
    EXPECT_NE(cut.find("\u2026\u2068"), std::string::npos) << cut;
    EXPECT_TRUE(cut.starts_with("\"\u2068") && cut.ends_with("\u2069\" is an invalid integer.")) << cut;
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 2) {
        end = cut.find("\r\n", start);
        const std::string line = cut.substr(start, end - start);
        const std::size_t opened = line.find("\u2068");
        EXPECT_TRUE(opened != std::string::npos && line.find("\u2068", opened + 1) == std::string::npos &&
                    line.find("\u2069") > opened && line.find("\u2069") == line.rfind("\u2069"))
            << line;
    }
}

TEST(ErrorBoxCopiedText, HasTheTitleTheTextAndTheButtonsBetweenRulesWithTheLineEndsGiven) {
    const std::string text = ErrorBoxText("\"x\" is an invalid integer");
    const std::string rule = "---------------------------";
    EXPECT_EQ(
        ErrorBoxCopiedText("cantor-set", text, "\r\n"),
        rule + "\r\ncantor-set\r\n" + rule + "\r\n" + text + "\r\n" + rule + "\r\nOK   Cancel   \r\n" + rule + "\r\n");
    EXPECT_EQ(
        ErrorBoxCopiedText("cantor-set", text, "\n"),
        rule + "\ncantor-set\n" + rule +
            "\n\"x\" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the "
            "program.\n" +
            rule + "\nOK   Cancel   \n" + rule + "\n");
}

TEST(WithoutMnemonic, DropsTheMnemonicMarks) {
    EXPECT_EQ(WithoutMnemonic("&OK"), "OK");
    EXPECT_EQ(WithoutMnemonic("Fish && &Chips"), "Fish & Chips");
    EXPECT_EQ(WithoutMnemonic("Ends in &"), "Ends in &");
}

constexpr std::string_view windowsSeparators = "\\/";
constexpr std::string_view linuxSeparators = "/";

TEST(ApplicationTitle, IsTheFileNameWithoutDirectoryAndLastExtension) {
    struct {
        const char* Path;
        std::string_view Separators;
        const char* Title;
    } const cases[] = {
        {"C:\\Program Files\\Cantor Set\\cantor-set.exe", windowsSeparators, "cantor-set"},
        {"C:/Program Files/Cantor Set/cantor-set.exe", windowsSeparators, "cantor-set"},
        {"/usr/local/bin/cantor-set", linuxSeparators, "cantor-set"},
        {"cantor-set.test.exe", windowsSeparators, "cantor-set.test"},
        // On Linux a backslash is a character of the file name like any other.
        {"/home/user/odd\\name.bin", linuxSeparators, "odd\\name"},
        {"/home/user.d/cantor-set", linuxSeparators, "cantor-set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(TitleFromExecutablePath(c.Path, c.Separators), c.Title);
    }
}

}  // namespace
