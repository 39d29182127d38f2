// Dialogs from templates: sizes in pixels, styles, tab order and first focus.
#include "tests/platform/qt/dialog_harness.h"
#include "tests/platform/qt/window_test_ids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The tests run at 6 × 13 base units: x px = units × 6 / 4, y px = units × 13 / 8.
TEST(Controls, GeometryFollowsTheDialogUnitsOfTheTemplateFont) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        QWidget* window = WidgetOf(dialog);
        EXPECT_EQ(window->size(), QSize(300, 195));
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
        RECT client{};
        ASSERT_TRUE(GetClientRect(dialog, &client));
        EXPECT_EQ(client.right, 300);
        EXPECT_EQ(client.bottom, 195);

        struct Case {
            int id;
            QRect pixels;
        };
        const Case cases[] = {
            {IDC_FIRST, {225, 0, 75, 23}},  {IDC_VALUE, {75, 65, 75, 20}},     {IDC_BIT, {158, 65, 38, 16}},
            {IDC_DUMP, {75, 114, 150, 65}}, {IDC_WRAPPED, {240, 114, 54, 49}},
        };
        for (const Case& c : cases)
            EXPECT_EQ(WidgetOf(GetDlgItem(dialog, c.id))->geometry(), c.pixels) << "control " << c.id;

        // Closed, the combo box is one line high; its template height is the open list's.
        const auto* combo = ControlWidget<QComboBox>(dialog, IDC_LIST);
        EXPECT_EQ(combo->geometry().topLeft(), QPoint(6, 20));
        EXPECT_EQ(combo->width(), 68);
        EXPECT_LT(combo->height(), 30);
        EXPECT_GT(combo->maxVisibleItems(), 5);
    };
    EXPECT_EQ(run.Run(IDD_FORM), DialogRun::kLeftOpen);
}

TEST(Controls, StylesOfEachKindAreHonoured) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        QWidget* window = WidgetOf(dialog);
        EXPECT_EQ(window->windowTitle(), "Form");
        EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

        const auto* value = ControlWidget<QLineEdit>(dialog, IDC_VALUE);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->isReadOnly());
        EXPECT_TRUE(value->hasFrame());
        EXPECT_EQ(value->palette().color(QPalette::Base), value->palette().color(QPalette::Window));

        const auto* bit = ControlWidget<QCheckBox>(dialog, IDC_BIT);
        ASSERT_NE(bit, nullptr);
        EXPECT_FALSE(bit->isEnabled());
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_BIT)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_LIVE)));

        const auto* combo = ControlWidget<QComboBox>(dialog, IDC_LIST);
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->isEditable());
        EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);

        const auto* dump = ControlWidget<QListWidget>(dialog, IDC_DUMP);
        ASSERT_NE(dump, nullptr);
        EXPECT_EQ(dump->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(dump->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_NE(dump->frameShape(), QFrame::NoFrame);

        const auto* wrapped = ControlWidget<QLabel>(dialog, IDC_WRAPPED);
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(wrapped->text(), "A label\nlong\nenough to\nwrap");
        EXPECT_TRUE(wrapped->alignment() & Qt::AlignLeft);
        const auto labels = window->findChildren<QLabel*>();
        const auto right = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Value"; });
        ASSERT_NE(right, labels.end());
        EXPECT_TRUE((*right)->alignment() & Qt::AlignRight);

        // Names for screen readers and for whoever debugs the window.
        EXPECT_EQ(value->accessibleName(), "Value");
        EXPECT_EQ(bit->accessibleName(), "Value Bit");
        EXPECT_EQ(dump->accessibleName(), "Dump");
        EXPECT_EQ(combo->accessibleName(), "Entries");
        EXPECT_EQ(value->objectName(), QString::number(IDC_VALUE));
    };
    run.Run(IDD_FORM);
}

TEST(Controls, FocusStartsOnTheFirstTabStopAndTabFollowsTheTemplate) {
    DialogRun run;
    std::vector<int> order;
    run.whileOpen = [&order, &run](HWND dialog) {
        // WM_INITDIALOG names the first tab stop.
        EXPECT_EQ(run.Messages().front().message, static_cast<UINT>(WM_INITDIALOG));
        EXPECT_EQ(run.Messages().front().wParam, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_LIST)));
        for (int step = 0; step < 5; ++step) {
            order.push_back(GetDlgCtrlID(GetFocus()));
            QTest::keyClick(FocusIn(dialog), Qt::Key_Tab);
        }
        EXPECT_EQ(GetDlgCtrlID(SetFocus(GetDlgItem(dialog, IDC_NESTED))), IDC_FIRST);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_NESTED);
        // A label's mnemonic moves the focus to the control after it.
        QTest::keyClick(FocusIn(dialog), Qt::Key_E, Qt::AltModifier);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_LIST);
    };
    run.Run(IDD_FORM);
    // The first tab stop, then the buttons; fields and indicators are no tab stops.
    EXPECT_EQ(order, (std::vector<int>{IDC_LIST, IDC_FIRST, IDC_NESTED, IDCANCEL, IDC_LIST}));
}
