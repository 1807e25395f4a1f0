/*
 * Checks a reader that takes numbers, fixed-width strings and line ends from a text file in
 * sequence, much as Pascal's Read and ReadLn do. The fixture writes the content to disk and opens
 * it through an upper-case path with backslashes, although the file itself has a lower-case name.
 * All calls on one reader share a single read position, so the order of the reads in each test is
 * part of what it checks. The last test covers the separate conversion of a whole string to a
 * number.
 */
#include "platform/text_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/io_error.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

class TextFiles : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(root / "baze"); }

    // Writes the bytes as they are (no newline translation) and opens them by a game path.
    TextReader Open(const std::string& content) {
        // The temporary stream closes the file at the end of this statement, before the reader
        // opens it.
        std::ofstream(root / "baze" / "data.txt", std::ios::binary) << content;
        return TextReader(root.string() + "\\BAZE\\DATA.TXT");
    }
    ScratchFolder scratch_;
    // Initialised from scratch_, so it must stay declared after it.
    fs::path root = scratch_.Root();
};

TEST_F(TextFiles, IntegersAreReadAcrossBlanksAndLineEnds) {
    struct Case {
        const char* what;
        std::string content;
        std::vector<int> expected;  // what successive reads give, past the end included
    };
    // A read that finds only blanks and line ends before the end of the file gives 0 and does not
    // raise. In "1\n2\n\n3\n" the fourth read skips the last line end, meets the end and returns
    // 0.
    const Case cases[] = {
        {"one line", "1 2 3", {1, 2, 3, 0}},
        {"signs and many blanks", "  -7\t+8   0009 ", {-7, 8, 9, 0}},
        {"across LF line ends", "1\n2\n\n3\n", {1, 2, 3, 0, 0}},
        {"across CRLF line ends", "10 20\r\n30\r\n\r\n-40\r\n", {10, 20, 30, -40, 0}},
        {"the 32-bit limits", "2147483647 -2147483648", {2147483647, -2147483648, 0}},
        {"empty file", "", {0, 0}},
        {"only blanks and line ends", " \r\n \n", {0}},
    };
    for (const Case& k : cases) {
        TextReader in = Open(k.content);
        for (std::size_t i = 0; i < k.expected.size(); ++i)
            EXPECT_EQ(in.ReadInt(), k.expected[i]) << k.what << ", read " << i;
        EXPECT_TRUE(in.Eof()) << k.what;
    }
}

TEST_F(TextFiles, AMalformedNumberRaisesTheIoError) {
    // The whole run of characters up to a blank must be a number, so "12abc" raises instead of
    // giving 12. 2147483648 and -2147483649 are each one past the 32-bit limits.
    for (const char* content :
         {"12abc", "x", "- 2", "+", "3,4", "2147483648", "-2147483649", "$10", "1.5"}) {
        // Numbers before the bad one still read; the bad one raises.
        TextReader in = Open(std::string("5 ") + content);
        EXPECT_EQ(in.ReadInt(), 5) << content;
        EXPECT_THROW(in.ReadInt(), IoError) << content;
    }
}

TEST_F(TextFiles, StringsStopAtTheLineEndWithoutTakingIt) {
    TextReader in = Open("  12 SHORT\r\nNEXT LINE IS LONGER\nx");
    // Unlike ReadInt, ReadString keeps leading blanks, and they count towards its width.
    EXPECT_EQ(in.ReadString(4), "  12");
    EXPECT_EQ(in.ReadString(16), " SHORT") << "stops at the line end";
    EXPECT_TRUE(in.Eoln());
    EXPECT_EQ(in.ReadString(5), "") << "still at the line end";
    // Takes the CR and LF together as one line end; otherwise the next string would begin with a
    // stray character.
    in.ReadLn();
    EXPECT_FALSE(in.Eoln());
    EXPECT_EQ(in.ReadString(4), "NEXT");
    EXPECT_EQ(in.ReadString(5), " LINE");
    // Nine characters of this line have been read; the remaining " IS LONGER" is dropped.
    in.ReadLn();
    EXPECT_EQ(in.ReadString(3), "x");
    EXPECT_TRUE(in.Eoln());
    // The last line has no line end, so the end of the line and the end of the file coincide.
    EXPECT_TRUE(in.Eof());
    in.ReadLn();  // at the end: nothing more to skip
    EXPECT_TRUE(in.Eof());
}

TEST_F(TextFiles, ReadLnSkipsTheRestOfTheLineAfterANumber) {
    // Key lines: a number, then anything, then the next line (the shape of key-and-block files).
    TextReader in = Open("120 player forces of scenario 120\r\n1 80 3\n121 rest ignored\n7");
    EXPECT_EQ(in.ReadInt(), 120);
    in.ReadLn();
    EXPECT_EQ(in.ReadInt(), 1);
    EXPECT_EQ(in.ReadInt(), 80);
    EXPECT_EQ(in.ReadInt(), 3);
    // ReadInt stopped right after the 3 and left the line end in place, so this call only finishes
    // that line. Had the number taken the line end too, the line of 121 would be lost.
    in.ReadLn();
    EXPECT_EQ(in.ReadInt(), 121);
    in.ReadLn();
    EXPECT_EQ(in.ReadInt(), 7);
    EXPECT_TRUE(in.Eof());
    EXPECT_EQ(in.ReadInt(), 0);
}

TEST_F(TextFiles, MixedNumbersAndStringsOnOneLine) {
    // A map object line (four numbers and a 10-character name) and a rank line (number, 6
    // ignored characters, a 23-character title).
    TextReader in = Open("1 101 10 12 NORTHPORT  ignored\n3     :Fleet Admiral of the Realm\n");
    EXPECT_EQ(in.ReadInt(), 1);
    EXPECT_EQ(in.ReadInt(), 101);
    EXPECT_EQ(in.ReadInt(), 10);
    EXPECT_EQ(in.ReadInt(), 12);
    EXPECT_EQ(in.ReadString(10), " NORTHPORT") << "the blank after a number is part of the string";
    in.ReadLn();
    EXPECT_EQ(in.ReadInt(), 3);
    EXPECT_EQ(in.ReadString(6), "     :");
    // The width of 23 cuts the title inside its last word, and the ReadLn after it drops the rest.
    EXPECT_EQ(in.ReadString(23), "Fleet Admiral of the Re");
    in.ReadLn();
    EXPECT_TRUE(in.Eof());
}

TEST_F(TextFiles, EofAndEolnFollowTheReadPosition) {
    TextReader in = Open("5\r\n");
    EXPECT_FALSE(in.Eof());
    EXPECT_FALSE(in.Eoln());
    EXPECT_EQ(in.ReadInt(), 5);
    EXPECT_TRUE(in.Eoln());
    EXPECT_FALSE(in.Eof()) << "the line end is still there";
    in.ReadLn();
    EXPECT_TRUE(in.Eof());
    // With nothing left to read, Eoln holds as well, so a loop that runs until the line end also
    // stops at the end of the file.
    EXPECT_TRUE(in.Eoln());
}

TEST_F(TextFiles, AMissingFileRaisesTheIoError) {
    EXPECT_THROW(TextReader(root.string() + "/BAZE/NONE.TXT"), IoError);
}

// Stricter than ReadInt: blanks may lead but not trail, and an empty text raises instead of giving
// 0. The error is a ConvertError, not an IoError.
TEST(StrToInt, ConvertsWholeDecimalsAndRejectsTheRest) {
    EXPECT_EQ(StrToInt("13"), 13);
    EXPECT_EQ(StrToInt("  -4"), -4);
    EXPECT_EQ(StrToInt("+0"), 0);
    for (const char* bad : {"", "   ", "1 ", "a1", "12x", "99999999999"})
        EXPECT_THROW(StrToInt(bad), ConvertError) << "'" << bad << "'";
}
