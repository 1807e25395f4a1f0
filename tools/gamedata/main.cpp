// calderyn-gamedata DIR          writes the whole game folder into DIR
// calderyn-gamedata --check DIR  checks a game folder, exit status 1 on any broken rule
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>

#include "gamedata/registry.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the picture painters need a GUI application

    bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!(argc == 2 && argv[1][0] != '-') && !check) {
        std::fprintf(stderr, "usage: calderyn-gamedata DIR | calderyn-gamedata --check DIR\n");
        return 2;
    }
    try {
        if (check) {
            gamedata::CheckReport report = gamedata::CheckGameFolder(argv[2]);
            for (const std::string& failure : report.Failures())
                std::fprintf(stderr, "broken: %s\n", failure.c_str());
            std::printf("%s: %zu broken rule(s)\n", argv[2], report.Failures().size());
            return report.Ok() ? 0 : 1;
        }
        gamedata::WriteGameFolder(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "calderyn-gamedata: %s\n", e.what());
        return 1;
    }
    return 0;
}
