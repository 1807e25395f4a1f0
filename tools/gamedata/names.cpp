// The unit-name files BAZE/IME/F30_N<code>.TXT, one per nation. Every section gets the full 20
// names. A name is a word of the nation's home worlds joined with an epithet of the section's
// ship class in the nation's tongue, so names never repeat inside a file and a side can field
// twenty units of one section before any unit falls back to a numbered name.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/unit_creation.h"
#include "data/unit_types.h"
#include "gamedata/registry.h"
#include "platform/paths.h"

namespace gamedata {
namespace {

// Builds, writes and checks one unit-name text file per nation. Writing runs from WriteNames
// through NameFileText, which lays out the sections, down to SectionNames, which joins the
// nation's words to a section's epithet and throws when too few fit. Checking reads the files back
// through ReadUnitNameSection instead of trusting the tables here. Labels, epithets and the keys
// of UnitNameSectionKeys() are matched by position alone, so reordering one list without the
// others puts names under the wrong ship class.
constexpr int kSections = 36;
// Leaves the last place of a name field blank, which also keeps neighbouring names on a line
// apart.
constexpr int kMaxNameLength = kNameWidth - 1;  // a unit keeps the first 15 characters

// What each section holds, in the order of UnitNameSectionKeys(); written after the key.
const char* const kSectionLabels[kSections] = {
    "Light Transporter",
    "Transporter",
    "Planet Transporter",
    "Tresore Transporter",
    "Light Stealth, Stealth",
    "Planet Stealth, Star Stealth",
    "Explorers",
    "Light GunBoat, GunBoat",
    "Planet GunBoat",
    "Light Frigate, Frigate",
    "Planet Frigate",
    "WarStar, AntiStealth WarStar",
    "Planet WarStar, Galactic WarStar",
    "Light Destroyer, Long-Range Destroyer",
    "Destroyer, Planet Destroyer",
    "Star Destroyer",
    "Light Cruiser, AntiStealth Cruiser",
    "Cruiser, Planet Cruiser",
    "Star Cruiser, Galactic Cruiser",
    "BattleShip, Planet BattleShip",
    "Star BattleShip, Galactic BattleShip",
    "Light MotherShip, AntiStealth MotherShip",
    "MotherShip, Planet MotherShip",
    "Star MotherShip, Galactic MotherShip",
    "Fighter",
    "Planet Fighter",
    "AntiStealth Interceptor",
    "Interceptor",
    "Planet Interceptor",
    "Bomber",
    "Planet Bomber",
    "Star Bomber",
    "Auxiliaries",
    "Light Artillery, Artillery",
    "Planet, Star and Galactic Artillery",
    "Radar Stations",
};

// One epithet per section, in section order, and where it stands.
struct Tongue {
    // True puts the epithet before the word, as in "Corriere Roma"; false puts it after, as in
    // "Liberty Courier".
    bool epithetFirst;
    // Needs all 36 entries. One too many does not compile, but one too few does and leaves a null
    // pointer at the end, from which SectionNames would build a string. Epithets within a tongue
    // must differ, or two sections could produce the same name.
    const char* epithets[kSections];
};

// Shared by five nations. No epithet here has more than seven letters, so words of up to seven fit
// beside each one. An eight-letter word such as Savannah passes with Shadow (8 + 1 + 6 = 15) but
// is dropped with Kestrel (16).
const Tongue kEnglish = {
    false, {"Courier", "Trader",  "Hauler",  "Vault",   "Shadow",  "Ghost",  "Seeker",  "Lance",
            "Pike",    "Sword",   "Sabre",   "Bulwark", "Citadel", "Hunter", "Striker", "Avenger",
            "Ranger",  "Guard",   "Warden",  "Thunder", "Titan",   "Haven",  "Ark",     "Empress",
            "Hawk",    "Falcon",  "Owl",     "Eagle",   "Kestrel", "Hammer", "Anvil",   "Meteor",
            "Tender",  "Battery", "Bastion", "Watch"}};

// Umlauts are written out, as in Spaeher and Jaeger: CheckNameFile fails a file holding any byte
// outside printable ASCII.
const Tongue kGerman = {false, {"Kurier",  "Kogge",  "Frachter", "Schatz",   "Schatten", "Geist",
                                "Spaeher", "Lanze",  "Speer",    "Schwert",  "Saebel",   "Bollwerk",
                                "Burg",    "Jaeger", "Blitz",    "Raecher",  "Ritter",   "Hueter",
                                "Wacht",   "Donner", "Titan",    "Hafen",    "Arche",    "Kaiserin",
                                "Habicht", "Falke",  "Eule",     "Adler",    "Sperber",  "Hammer",
                                "Amboss",  "Meteor", "Tender",   "Batterie", "Bastion",  "Auge"}};

// Hayabusa and Kanatoko, the longest epithets here, leave six letters for the word, so a
// seven-letter one such as Shinano cannot join them.
const Tongue kJapanese = {
    false, {"Hikyaku", "Maru",     "Shosen", "Takara", "Kage",    "Yurei",  "Tanken",   "Yari",
            "Hoko",    "Katana",   "Tachi",  "Toride", "Shiro",   "Kari",   "Raiden",   "Fukushu",
            "Ronin",   "Mamori",   "Bannin", "Rai",    "Kyojin",  "Minato", "Haha",     "Kogo",
            "Taka",    "Hayabusa", "Fukuro", "Washi",  "Tsubame", "Tsuchi", "Kanatoko", "Ryusei",
            "Hokyu",   "Hodai",    "Yosai",  "Bansho"}};

// The tightest table: beside an eight-letter epithet such as Mercante only words of up to six
// letters fit, and 21 of Italy's 40 do, one more than a section needs. A nine-letter epithet would
// leave 12 and make SectionNames throw.
const Tongue kItalian = {
    true,
    {"Corriere", "Mercante", "Vettore",  "Tesoro",   "Ombra",   "Spettro",  "Vedetta",  "Lancia",
     "Picca",    "Spada",    "Sciabola", "Fortezza", "Rocca",   "Caccia",   "Fulmine",  "Vendetta",
     "Ardito",   "Guardia",  "Custode",  "Tuono",    "Titano",  "Porto",    "Madre",    "Regina",
     "Astore",   "Falco",    "Gufo",     "Aquila",   "Gheppio", "Martello", "Incudine", "Meteora",
     "Scorta",   "Batteria", "Bastione", "Occhio"}};

// Hamnare and Hammare differ by one letter, which is enough, since names are compared whole.
const Tongue kNorse = {
    false, {"Bud",     "Knarr",   "Frakt",   "Skatt",  "Skugga",   "Gast",    "Spejare", "Spjut",
            "Pik",     "Svard",   "Sabel",   "Borg",   "Fastning", "Jagare",  "Blixt",   "Hamnare",
            "Riddare", "Vakt",    "Vaktare", "Tordon", "Jatte",    "Hamn",    "Moder",   "Dronning",
            "Hok",     "Falk",    "Uggla",   "Orn",    "Tornfalk", "Hammare", "Stad",    "Meteor",
            "Forrad",  "Batteri", "Bastion", "Utkik"}};

// Beside the eight-letter epithets, such as Vrachter, 23 of the 40 Benelux words fit. Swapping
// more than three of those for longer words makes SectionNames throw.
const Tongue kDutch = {
    false,
    {"Koerier", "Koopman",  "Vrachter", "Schat",   "Schaduw", "Spook", "Speurder", "Lans",
     "Piek",    "Zwaard",   "Sabel",    "Bolwerk", "Burcht",  "Jager", "Bliksem",  "Wreker",
     "Ridder",  "Hoeder",   "Wachter",  "Donder",  "Reus",    "Haven", "Moeder",   "Keizerin",
     "Havik",   "Valk",     "Uil",      "Arend",   "Sperwer", "Hamer", "Aambeeld", "Meteoor",
     "Tender",  "Batterij", "Bastion",  "Uitkijk"}};

// Kurier and Meteor also stand in the German table. They cannot clash, because names have to be
// unique within one nation's file only.
const Tongue kRussian = {
    true,
    {"Kurier",  "Kupets",   "Gruzovoz", "Klad",    "Ten",     "Prizrak",  "Poisk",   "Kopyo",
     "Pika",    "Mech",     "Shashka",  "Krepost", "Kreml",   "Okhotnik", "Molniya", "Mstitel",
     "Vityaz",  "Strazh",   "Dozor",    "Grom",    "Bogatyr", "Gavan",    "Rodina",  "Tsaritsa",
     "Yastreb", "Sokol",    "Filin",    "Orel",    "Kobchik", "Molot",    "Kuznya",  "Meteor",
     "Zapas",   "Batareya", "Bastion",  "Glaz"}};

// Long words drop out often here: section 1 starts at Titicaca, which with Mercader makes 17
// characters, passes over Cotopaxi for the same reason, and gets "Mercader Quito" as its first
// name.
const Tongue kSpanish = {
    true,
    {"Correo",  "Mercader", "Carguero", "Tesoro", "Sombra",   "Espectro", "Baqueano", "Lanza",
     "Pica",    "Espada",   "Sable",    "Fortin", "Alcazar",  "Cazador",  "Rayo",     "Vengador",
     "Gaucho",  "Guardian", "Custodio", "Trueno", "Titan",    "Puerto",   "Madre",    "Reina",
     "Gavilan", "Halcon",   "Buho",     "Condor", "Carancho", "Martillo", "Yunque",   "Meteoro",
     "Socorro", "Bateria",  "Bastion",  "Vigia"}};

// The words of each nation's worlds, by nation 1..12.
struct Navy {
    // Points at one of the constants above and owns nothing. SectionNames follows it without a
    // null test.
    const Tongue* tongue;
    // Words must differ within a list, or a section could hold one name twice. Order and count
    // matter too, because they decide where each section starts; adding or moving a word can
    // change the names of many sections.
    std::vector<const char*> words;
};

// Indexed by nation - 1. The vectors are filled at run time, but ahead of kRegistered, since
// objects of one source file are initialised in the order they are defined. A word may serve
// several nations, as Aurora does for 5, 7 and 12.
const Navy kNavies[kNationCount] = {
    // 1 United Planets of America
    {&kEnglish, {"Liberty", "Freedom", "Valiant",  "Dakota",   "Nevada",   "Ohio",    "Alamo",
                 "Phoenix", "Denver",  "Austin",   "Boston",   "Tampa",    "Mojave",  "Sierra",
                 "Shasta",  "Tahoe",   "Raleigh",  "Orion",    "Apollo",   "Gemini",  "Mercury",
                 "Atlas",   "Reliant", "Patriot",  "Pioneer",  "Frontier", "Mustang", "Bison",
                 "Houston", "Memphis", "Savannah", "Sequoia",  "Alaska",   "Montana", "Kansas",
                 "Utah",    "Vermont", "Yosemite", "Columbia", "Concord",  "Chicago", "Oregon"}},
    // 2 Fourth Reich
    {&kGerman,
     {"Kiel",     "Rostock", "Bremen",  "Hamburg", "Dresden",  "Leipzig", "Emden",   "Lubeck",
      "Koln",     "Mainz",   "Trier",   "Passau",  "Weimar",   "Jena",    "Ulm",     "Rhein",
      "Elbe",     "Oder",    "Mosel",   "Donau",   "Harz",     "Eifel",   "Brocken", "Zugspitz",
      "Brunhild", "Hagen",   "Gunther", "Wotan",   "Walkure",  "Donar",   "Greif",   "Sturm",
      "Eisen",    "Stahl",   "Orkan",   "Taifun",  "Nordwind", "Ostwind", "Wolf",    "Baer"}},
    // 3 United Stars Kingdom
    {&kEnglish,
     {"Albion",   "Avalon",   "Camelot",  "Dover",    "Windsor", "Kent",     "York",    "Essex",
      "Sussex",   "Devon",    "Cornwall", "Thames",   "Severn",  "Mersey",   "Tyne",    "Clyde",
      "Orkney",   "Hebrides", "Arthur",   "Merlin",   "Galahad", "Gawain",   "Nelson",  "Drake",
      "Resolute", "Intrepid", "Gallant",  "Stalwart", "Bristol", "Oxford",   "Lincoln", "Durham",
      "Chester",  "Mercia",   "Wessex",   "Avon",     "Pennine", "Shetland", "Lion",    "Unicorn"}},
    // 4 Chipan Empire
    {&kJapanese,
     {"Fuji",  "Asahi",  "Sakura", "Kaede",  "Hinode", "Kiri",   "Tsuki",   "Hoshi",
      "Sora",  "Umi",    "Kumo",   "Arashi", "Kaze",   "Nami",   "Shinano", "Kiso",
      "Tone",  "Mogami", "Akita",  "Nara",   "Kobe",   "Sendai", "Kyushu",  "Honshu",
      "Biwa",  "Aso",    "Haruna", "Kirin",  "Ryu",    "Tora",   "Hakuro",  "Suzaku",
      "Genbu", "Byakko", "Seiryu", "Tenryu", "Kasumi", "Hayate", "Inazuma", "Shiranui"}},
    // 5 Worlds of Canada
    {&kEnglish, {"Yukon",   "Ottawa",   "Quebec",   "Toronto", "Halifax",  "Calgary",  "Niagara",
                 "Huron",   "Erie",     "Superior", "Nunavut", "Labrador", "Moose",    "Beaver",
                 "Caribou", "Maple",    "Acadia",   "Fundy",   "Banff",    "Jasper",   "Kelowna",
                 "Moncton", "Victoria", "Regina",   "Rideau",  "Laurent",  "Cabot",    "Cartier",
                 "Arctic",  "Borealis", "Aurora",   "Tundra",  "Klondike", "Kootenay", "Saguenay",
                 "Gaspe",   "Manitoba", "Nanaimo",  "Algoma",  "Muskoka"}},
    // 6 Scandinavian Federation
    {&kNorse,
     {"Odin",    "Thor",    "Freya",  "Baldur",   "Tyr",     "Loki",    "Heimdal", "Njord",
      "Frigg",   "Idun",    "Bragi",  "Vidar",    "Skadi",   "Ymir",    "Asgard",  "Midgard",
      "Bifrost", "Valhall", "Fenris", "Sleipnir", "Gungnir", "Mjolnir", "Uppsala", "Bergen",
      "Oslo",    "Malmo",   "Aarhus", "Turku",    "Narvik",  "Lofoten", "Gotland", "Skagen",
      "Viking",  "Saga",    "Rune",   "Fjord",    "Nordkap", "Helsing", "Tromso",  "Aurland"}},
    // 7 Stella d` Italia
    {&kItalian,
     {"Roma",    "Vesuvio", "Etna",     "Tirreno",  "Ionio",    "Piave",    "Isonzo",  "Tevere",
      "Arno",    "Garda",   "Capri",    "Elba",     "Sardegna", "Sicilia",  "Toscana", "Umbria",
      "Liguria", "Marche",  "Abruzzo",  "Calabria", "Veneto",   "Dante",    "Marconi", "Galileo",
      "Volta",   "Fermi",   "Leonardo", "Colombo",  "Vespucci", "Orsa",     "Stella",  "Cometa",
      "Aurora",  "Fortuna", "Vittoria", "Audace",   "Ardente",  "Impavido", "Trieste", "Venezia"}},
    // 8 Benelux
    {&kDutch,
     {"Brabant", "Zeeland",  "Holland", "Limburg",  "Gelre",   "Utrecht", "Flandre", "Ardenne",
      "Namur",   "Liege",    "Antwerp", "Gent",     "Brugge",  "Leuven",  "Delft",   "Leiden",
      "Haarlem", "Zwolle",   "Arnhem",  "Breda",    "Maas",    "Schelde", "Waal",    "Rijn",
      "IJssel",  "Amstel",   "Texel",   "Vlieland", "Vianden", "Moselle", "Oranje",  "Nassau",
      "Zeeuw",   "Vrijheid", "Trouw",   "Moed",     "Hainaut", "Drenthe", "Wiltz",   "Ameland"}},
    // 9 Australian Planets
    {&kEnglish,
     {"Sydney",   "Darwin", "Perth",    "Hobart",  "Cairns",   "Brisbane", "Adelaide", "Ballarat",
      "Uluru",    "Kakadu", "Kimberly", "Pilbara", "Murray",   "Darling",  "Yarra",    "Swan",
      "Torrens",  "Coral",  "Tasman",   "Wombat",  "Koala",    "Dingo",    "Emu",      "Wallaby",
      "Platypus", "Brolga", "Jabiru",   "Galah",   "Digger",   "Swagman",  "Outback",  "Bondi",
      "Tropic",   "Kelpie", "Bunyip",   "Yowie",   "Canberra", "Geelong",  "Mallee",   "Barossa"}},
    // 10 Great New Zealand
    {&kEnglish,
     {"Aotearoa", "Kiwi",  "Tui",      "Kea",     "Kaka",    "Moa",      "Pukeko",  "Weka",
      "Takahe",   "Kauri", "Rimu",     "Totara",  "Matai",   "Kowhai",   "Ruapehu", "Taranaki",
      "Rotorua",  "Taupo", "Waikato",  "Otago",   "Nelson",  "Napier",   "Wanaka",  "Hokitika",
      "Kaikoura", "Haast", "Tekapo",   "Milford", "Aoraki",  "Waitangi", "Manuka",  "Pounamu",
      "Taniwha",  "Mana",  "Kaitiaki", "Tasman",  "Hauraki", "Karearea", "Tuatara", "Westland"}},
    // 11 USSP - Soviet Planets
    {&kRussian,
     {"Moskva",  "Volga",   "Don",    "Neva",    "Ural",   "Baikal",  "Amur",   "Lena",
      "Yenisei", "Kama",    "Oka",    "Irtysh",  "Altai",  "Sibir",   "Taiga",  "Vostok",
      "Zarya",   "Mir",     "Soyuz",  "Sputnik", "Salyut", "Luna",    "Buran",  "Energia",
      "Kosmos",  "Gagarin", "Leonov", "Korolev", "Pobeda", "Slava",   "Odessa", "Murmansk",
      "Minsk",   "Kiev",    "Riga",   "Tallinn", "Baku",   "Tbilisi", "Pamir",  "Kavkaz"}},
    // 12 South American Star Union
    {&kSpanish,
     {"Andes",    "Amazonas", "Orinoco",  "Parana",   "Plata",  "Pampa",   "Atacama",  "Titicaca",
      "Cotopaxi", "Quito",    "Lima",     "Cusco",    "Bogota", "Caracas", "Santiago", "Asuncion",
      "Rosario",  "Recife",   "Belem",    "Manaus",   "Bahia",  "Natal",   "Bolivar",  "Sucre",
      "Artigas",  "Inca",     "Cruzeiro", "Libertad", "Aurora", "Jaguar",  "Puma",     "Vicuna",
      "Llama",    "Colibri",  "Tupac",    "Iguazu",   "Chaco",  "Guarani", "Mendoza",  "Paraiso"}},
};

// The 20 names of section k of a nation: its words from a section's own starting point on,
// those that fit a unit's name with the epithet.
std::vector<std::string> SectionNames(const Navy& navy, int k) {
    const std::string epithet = navy.tongue->epithets[k];
    // An empty word list causes no division by zero below: the loop body is not entered and the
    // count test after it throws.
    const std::size_t count = navy.words.size();
    std::vector<std::string> names;
    // Goes round the list once at most, so no entry is used twice in a section, and stops early at
    // 20 names.
    for (std::size_t i = 0; i < count && names.size() < kMaxSectionNames; ++i) {
        // Moves the start on by seven words per section and wraps at the end. With nation 3's 40
        // words, section 1 starts at index 7 with "Essex Trader" and section 6 at 42 % 40 = 2 with
        // "Camelot Seeker". Forty words give the 36 sections 36 different starts; 42 words, a
        // multiple of seven, give only six, and there the epithets alone keep the names apart.
        const std::string word = navy.words[(static_cast<std::size_t>(k) * 7 + i) % count];
        std::string name = navy.tongue->epithetFirst ? epithet + " " + word : word + " " + epithet;
        // A name that is too long is skipped, not shortened, so the epithet stays whole. In
        // Italy's section 1 "Mercante Elba" (13) is kept and "Mercante Sardegna" (17) is passed
        // over.
        if (name.size() <= static_cast<std::size_t>(kMaxNameLength)) names.push_back(name);
    }
    // NameFileText indexes 20 names without a bounds check and relies on this throw to stop a
    // short list.
    if (names.size() < kMaxSectionNames)
        throw std::logic_error("too few words fit the epithet " + epithet);
    return names;
}

std::string Padded(const std::string& text, std::size_t width) {
    std::string s = text;
    // resize lengthens and cuts alike, so text beyond the width would lose its end. Names from
    // SectionNames are short enough to gain at least one blank; "Essex Trader" gains four.
    s.resize(width, ' ');
    return s;
}

std::string KeyText(int key) {
    char field[16];
    // Right-aligns the key with blanks. The width is a minimum, so a key with more digits than
    // kNameKeyWidth would push the name fields out of their columns.
    std::snprintf(field, sizeof field, "%*d", kNameKeyWidth, key);
    return field;
}

std::string NameFileText(std::uint8_t nation) {
    // Nation must lie in 1..kNationCount; 0 would read before the table.
    const Navy& navy = kNavies[nation - 1];
    const std::vector<int>& keys = UnitNameSectionKeys();
    std::string text;
    for (int k = 0; k < kSections; ++k) {
        // Nothing checks the length of the key list: it must hold at least kSections keys.
        const std::string key = KeyText(keys[k]);
        text += key + " " + kSectionLabels[k] + "\r\n";
        const std::vector<std::string> names = SectionNames(navy, k);
        // Each name line repeats the key and the first name follows with no separator, unlike the
        // heading line. The division drops any remainder, so kNamesPerLine must divide 20 evenly
        // or the last names would never be written.
        for (int line = 0; line < kMaxSectionNames / kNamesPerLine; ++line) {
            text += key;
            for (int j = 0; j < kNamesPerLine; ++j)
                text += Padded(names[line * kNamesPerLine + j], kNameWidth);
            text += "\r\n";
        }
    }
    return text;
}

std::string NameFilePath(const std::filesystem::path& dir, std::uint8_t nation) {
    return dir.string() + "/BAZE/IME/" + GetUnitNameFileName(nation);
}

void WriteNames(const std::filesystem::path& dir) {
    // Creates missing parents as well, and an existing folder is no error.
    std::filesystem::create_directories(dir / "BAZE" / "IME");
    for (std::uint8_t nation = 1; nation <= kNationCount; ++nation) {
        // The whole text is composed before the file is touched. If SectionNames throws, this
        // nation's file is left as it was, while those of lower nations are already written.
        const std::string text = NameFileText(nation);
        WriteFileBytes(NameFilePath(dir, nation),
                       std::vector<std::uint8_t>(text.begin(), text.end()));
    }
}

void CheckNameFile(const std::string& path, const std::string& file, CheckReport& report) {
    // Looks at the raw bytes, line ends excepted, and stops at the first bad one, so a file in a
    // wrong encoding gives one report instead of hundreds. A tab fails too.
    for (std::uint8_t b : ReadFileBytes(path)) {
        if (b != '\r' && b != '\n' && (b < 0x20 || b > 0x7E)) {
            report.Fail(file + " holds a character outside printable ASCII");
            break;
        }
    }
    // Kept across all sections of the file, so a name repeated in a later section is caught as
    // well.
    std::set<std::string> seen;
    for (int key : UnitNameSectionKeys()) {
        const std::string where = file + " section " + std::to_string(key);
        const TUnitNameSection section = ReadUnitNameSection(path, key);
        if (!section.Found) {
            report.Fail(where + " is missing");
            continue;
        }
        if (section.Names.size() != kMaxSectionNames)
            report.Fail(where + " has " + std::to_string(section.Names.size()) + " names, not 20");
        for (const std::string& name : section.Names) {
            // Index of the last character that is not a blank, so the trimmed name is end + 1
            // long: 11 for the 12 letters and blank of "Essex Trader". A field of blanks gives
            // npos.
            const std::size_t end = name.find_last_not_of(' ');
            // Has to come before the tests below, which use end as a position and would take npos
            // for a huge one.
            if (name.size() != static_cast<std::size_t>(kNameWidth) || end == std::string::npos) {
                report.Fail(where + " has a blank or short name field");
                continue;
            }
            // An end of 14 is a full 15-character name; 15 means the last place of the field is
            // taken too.
            if (end >= static_cast<std::size_t>(kMaxNameLength))
                report.Fail(where + ": \"" + name + "\" is cut by the 15-character unit name");
            if (name.front() == ' ') report.Fail(where + ": \"" + name + "\" starts with a blank");
            // Compares names without their padding. The insert fails for a name already present,
            // so the later appearance is the one reported.
            if (!seen.insert(name.substr(0, end + 1)).second)
                report.Fail(where + ": \"" + name.substr(0, end + 1) +
                            "\" appears twice in the file");
        }
    }
}

void CheckNames(const std::filesystem::path& dir, CheckReport& report) {
    for (std::uint8_t nation = 1; nation <= kNationCount; ++nation) {
        const std::string file = "BAZE/IME/" + GetUnitNameFileName(nation);
        const std::string path = NameFilePath(dir, nation);
        if (!GameFileExists(path)) {
            report.Fail(file + " is missing");
            continue;
        }
        // An exception ends the check of this nation only; what was already reported stays and the
        // next nation follows.
        try {
            CheckNameFile(path, file, report);
        } catch (const std::exception& e) {
            report.Fail(file + " cannot be read: " + e.what());
        }
    }
    // Every unit type that can be named has its section among those the files carry.
    InitUnitTypeTable();
    const std::vector<int>& keys = UnitNameSectionKeys();
    for (int type = 0; type <= kLastTypeCode; ++type) {
        if (GUnitTypes[type].Name.empty()) continue;
        const int key = GetUnitNameSectionKey(type);
        // Tests against the key list, not the files, so it works even when files are missing.
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            report.Fail("unit type " + std::to_string(type) + " has no name section");
    }
}

// Runs during static initialisation and hands over the two functions, which have internal linkage
// and cannot be called by name from other source files.
const bool kRegistered = RegisterProducer({"names", 40, WriteNames, CheckNames});

}  // namespace
}  // namespace gamedata
