// The least that a Qt program with the game's window can cost: what the real program is measured against.
#include "bare_window.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(velto::BARE_COLOUR)); }
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    BareWindow window;
    window.setFixedSize(1024, 768);
    window.show();
    return QApplication::exec();
}
