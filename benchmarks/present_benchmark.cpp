// The game screen shown in the player's window: the 800 x 600 picture of a full-screen form
// enlarged by pixel repetition to scale 2 or 3 and handed to the window, at every frame that
// changes. At scale 3 it must stay under 8 ms. Run on the off-screen platform by default; with
// QT_QPA_PLATFORM=xcb under an X server it measures the way to a real window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "data/game_state.h"
#include "platform/picture.h"
#include "platform/window.h"

namespace {

QImage GameScreenPicture() {
    return LoadJpeg(GBaseDir + "\\BMP\\MENI\\ORDER.JPG").convertToFormat(QImage::Format_RGB32);
}

// The whole way: the form's picture changed, the layer presents it, the window's paint enlarges
// it into the window's backing store and flushes it.
void BM_PresentGameScreen(benchmark::State& state) {
    GameScreen screen;
    screen.SetScale(static_cast<int>(state.range(0)));
    Form form("Bench");
    form.GetCanvas().DrawImage(0, 0, GameScreenPicture());
    form.Show();
    // The window is painted only once the platform has shown it.
    QApplication::processEvents();
    screen.PresentPending();
    for (auto _ : state) {
        form.PictureChanged();
        screen.PresentPending();
    }
    // A window that was never painted would make this free: it must show the picture enlarged.
    const int k = screen.Scale();
    const QImage shown = screen.Grab();
    if (shown.size() != QSize(800 * k, 600 * k) ||
        shown.pixel(400 * k + k - 1, 300 * k) != form.Picture().image().pixel(400, 300))
        state.SkipWithError("the window does not show the game screen");
    form.Hide();
}
BENCHMARK(BM_PresentGameScreen)->ArgName("scale")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The enlargement alone, as the form's paint does it, into a picture of the window's size.
void BM_EnlargeGameScreen(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const QImage picture = GameScreenPicture();
    QImage window(800 * k, 600 * k, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&window);
        p.drawImage(window.rect(), picture);
        p.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_EnlargeGameScreen)->ArgName("scale")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
