// The floor to measure the program's start against: the same Qt showing one
// label in a window, nothing else.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Quarzel")));
    window.resize(192, 188);
    window.show();
    return QApplication::exec();
}
