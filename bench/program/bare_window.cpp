// The least that any Qt program costs: a window of the game's size that shows one picture.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
public:
    BareWindow()
    {
        picture_.fill(Qt::darkCyan);
        setFixedSize(picture_.size());
    }

private:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

    QImage picture_{1024, 768, QImage::Format_RGB32};
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}
