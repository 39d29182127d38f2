// The yardstick of the program's start-up: a bare Qt dialog with the same 119
// widgets as form 102 (29 labels, 30 read-only fields, 55 disabled check boxes, 3
// buttons, an editable combo box and a list box) in a window of the same size.
// Run with BUSLENS_EXIT_ON_SHOW=1 it ends as soon as it is shown.
#include "platform/qt/headless_run.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kColumns = 8;

// Lays widgets out in rows of kColumns cells, 80 x 20 pixels each.
template <typename Widget>
void Place(QDialog& dialog, int& cell, int count, auto&& setUp) {
    for (int i = 0; i < count; ++i, ++cell) {
        auto* widget = new Widget(&dialog);
        setUp(*widget, i);
        widget->setGeometry(8 + cell % kColumns * 80, 60 + cell / kColumns * 24, 76, 20);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::qt::InstallHeadlessRun();
    QDialog dialog;
    dialog.setWindowTitle("Bus Lens");
    dialog.setFixedSize(644, 452);

    auto* devices = new QComboBox(&dialog);
    devices->setEditable(true);
    devices->setGeometry(27, 20, 68, 22);
    for (int i = 0; i < 6; ++i) devices->addItem(QString("(0) %1/0").arg(i));
    int cell = 0;
    Place<QLabel>(dialog, cell, 29, [](QLabel& label, int i) { label.setText(QString("Label %1").arg(i)); });
    Place<QLineEdit>(dialog, cell, 30, [](QLineEdit& field, int i) {
        field.setReadOnly(true);
        field.setText(QString("0x%1").arg(i, 4, 16, QChar('0')));
    });
    Place<QCheckBox>(dialog, cell, 55, [](QCheckBox& box, int i) {
        box.setText(QString("B%1").arg(i));
        box.setEnabled(false);
    });
    const char* buttons[] = {"&About", "&Help", "E&xit"};
    for (int i = 0; i < 3; ++i) (new QPushButton(buttons[i], &dialog))->setGeometry(568, i * 22, 75, 22);
    auto* dump = new QListWidget(&dialog);
    dump->setGeometry(112, 382, 480, 65);
    for (int i = 0; i < 16; ++i) dump->addItem(QString("%1: 00 00 00 00").arg(i * 16, 2, 16, QChar('0')));

    dialog.exec();
    return 0;
}
