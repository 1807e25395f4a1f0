/*
 * Checks the layout of the written name files and that the folder's check names each kind of
 * damage. A test reads a file into lines, edits them by their offset from a section's key line,
 * writes them back and searches the failure texts of Check(). The offsets rely on sections of five
 * lines and names in 16-character columns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/registry.h"
#include "producer_folder.h"

namespace {

namespace fs = std::filesystem;

// A freshly written name folder, which each test breaks in one way.
class NameFolder : public ProducerFolder {
  protected:
    NameFolder() : ProducerFolder("names") {}
    fs::path File(const std::string& code) {
        return dir_ / "BAZE" / "IME" / ("F30_N" + code + ".TXT");
    }

    // Binary mode keeps the CR at the end of each line and the LF is put back, so lines passed on
    // to Write keep their endings.
    std::vector<std::string> Lines(const std::string& code) {
        std::ifstream in(File(code), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
        return lines;
    }
    void Write(const std::string& code, const std::vector<std::string>& lines) {
        std::ofstream out(File(code), std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line;
    }
    // Index of the key line of a section.
    static std::size_t KeyLine(const std::vector<std::string>& lines, int key) {
        // The key is right-aligned in four columns and followed by a space: 46 becomes two spaces,
        // 46 and a space, five characters plus the terminator.
        char field[8];
        std::snprintf(field, sizeof field, "%4d ", key);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(field, 0) == 0) return i;
        ADD_FAILURE() << "no key line " << key;
        // The failure is already recorded; index 0 only lets the caller go on.
        return 0;
    }
    static bool Mentions(const std::vector<std::string>& failures, const std::string& text) {
        for (const std::string& f : failures)
            if (f.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(NameFolder, WrittenFolderPassesAndHoldsTwelveFiles) {
    EXPECT_TRUE(Check().empty());
    for (const char* code :
         {"USA", "GER", "BRI", "JAP", "CAN", "SCA", "ITA", "BNX", "AUS", "NEZ", "SSR", "SAM"})
        EXPECT_TRUE(fs::is_regular_file(File(code))) << code;
    // 36 sections of a key line and four name lines, each name line 4 + 5 x 16 characters.
    const std::vector<std::string> lines = Lines("USA");
    ASSERT_EQ(lines.size(), 36u * 5u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Every fifth line, counted from 0, is a key line, whose length is left open here.
        if (i % 5 != 0) {
            EXPECT_EQ(lines[i].size(), 4u + 80u + 2u) << "line " << i + 1;  // CR LF
        }
    }
}

TEST_F(NameFolder, CheckFindsEachBrokenRule) {
    fs::remove(File("SAM"));

    std::vector<std::string> usa = Lines("USA");
    const std::size_t s46 = KeyLine(usa, 46);
    // Takes out the key line and its four name lines, so the section vanishes whole and its
    // neighbours stay intact.
    usa.erase(usa.begin() + static_cast<long>(s46), usa.begin() + static_cast<long>(s46) + 5);
    Write("USA", usa);

    std::vector<std::string> ger = Lines("GER");
    // Offset 4 is the section's last name line; without its five names, 20 become 15.
    ger.erase(ger.begin() + static_cast<long>(KeyLine(ger, 50)) + 4);  // 15 names left
    Write("GER", ger);

    std::vector<std::string> ita = Lines("ITA");
    const std::size_t s2 = KeyLine(ita, 2);
    // Name 1 fills characters 4 to 19 and name 2 characters 20 to 35, so the line keeps its length
    // and only the repetition is wrong.
    ita[s2 + 1].replace(20, 16, ita[s2 + 1].substr(4, 16));  // name 2 repeats name 1
    Write("ITA", ita);

    std::vector<std::string> jap = Lines("JAP");
    // Four characters replace four, so the names behind the number field stay in their columns.
    jap[KeyLine(jap, 20) + 2].replace(0, 4, "  ab");  // a number field that is no number
    Write("JAP", jap);

    const std::vector<std::string> failures = Check();
    EXPECT_TRUE(Mentions(failures, "F30_NSAM.TXT is missing"));
    EXPECT_TRUE(Mentions(failures, "F30_NUSA.TXT section 46 is missing"));
    EXPECT_TRUE(Mentions(failures, "F30_NGER.TXT section 50 has 15 names"));
    EXPECT_TRUE(Mentions(failures, "F30_NITA.TXT section 2") &&
                Mentions(failures, "appears twice"));
    EXPECT_TRUE(Mentions(failures, "F30_NJAP.TXT cannot be read"));
    // CAN was left alone, so damage in other files must not be blamed on it.
    EXPECT_FALSE(Mentions(failures, "F30_NCAN.TXT"));
}

}  // namespace
