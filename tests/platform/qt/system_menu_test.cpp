// The system menu: entries, the popup the layer shows, and WM_SYSCOMMAND.
#include "tests/platform/qt/dialog_harness.h"
#include "tests/platform/qt/window_test_ids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

constexpr UINT kAboutCommand = 16;

QMenu* OpenPopup() {
    QMenu* menu = nullptr;
    const bool open = QTest::qWaitFor(
        [&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    return open ? menu : nullptr;
}

QStringList EntryTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Chooses the entry with `text` as a user does with the keys.
void Choose(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            menu.setActiveAction(action);
            QTest::keyClick(&menu, Qt::Key_Return);
            return;
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

std::vector<WPARAM> SystemCommands(const DialogRun& run) {
    std::vector<WPARAM> commands;
    for (const ReceivedMessage& received : run.Messages())
        if (received.message == WM_SYSCOMMAND)
            commands.push_back(received.wParam);
    return commands;
}

} // namespace

TEST(SystemMenu, StandardEntriesThenAppendedOnes) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        const HMENU menu = GetSystemMenu(dialog, FALSE);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(GetMenuItemCount(menu), 2);
        EXPECT_EQ(GetMenuItemID(menu, 0), SC_MOVE);
        EXPECT_EQ(GetMenuItemID(menu, 1), SC_CLOSE);

        EXPECT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
        EXPECT_TRUE(AppendMenuA(menu, MF_STRING, kAboutCommand, "&About Tests..."));
        EXPECT_EQ(GetMenuItemCount(menu), 4);
        EXPECT_EQ(GetMenuItemID(menu, 2), 0U);
        EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_SEPARATOR);
        EXPECT_EQ(GetMenuItemID(menu, 3), kAboutCommand);
        EXPECT_EQ(GetMenuItemID(menu, 4), static_cast<UINT>(-1));
        char text[32] = {};
        EXPECT_EQ(GetMenuStringA(menu, kAboutCommand, text, sizeof text, MF_BYCOMMAND), 15);
        EXPECT_STREQ(text, "&About Tests...");
        EXPECT_EQ(GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION), 5);
        EXPECT_STREQ(text, "&Move");
        EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), static_cast<UINT>(-1));
        EXPECT_EQ(GetSystemMenu(dialog, FALSE), menu) << "the same menu each time";

        EXPECT_EQ(GetSystemMenu(dialog, TRUE), nullptr);
        EXPECT_EQ(GetMenuItemCount(menu), 2) << "reverted to the standard entries";
        EXPECT_EQ(GetSystemMenu(GetDlgItem(dialog, IDC_FIRST), FALSE), nullptr);
        EXPECT_FALSE(AppendMenuA(reinterpret_cast<HMENU>(dialog), MF_STRING, 1, "x"));
    };
    run.Run(IDD_FORM);
}

TEST(SystemMenu, PopupFromKeysAndRightClickSendsTheChosenCommand) {
    DialogRun run;
    run.whileOpen = [&run](HWND dialog) {
        AppendMenuA(GetSystemMenu(dialog, FALSE), MF_SEPARATOR, 0, nullptr);
        AppendMenuA(GetSystemMenu(dialog, FALSE), MF_STRING, kAboutCommand, "&About Tests...");

        QTest::keyClick(FocusIn(dialog), Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = OpenPopup();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(EntryTexts(*menu), (QStringList{"&Move", "&Close", "-", "&About Tests..."}));
        Choose(*menu, "&About Tests...");
        QTRY_COMPARE(SystemCommands(run).size(), 1U);

        // The Menu key opens it too; Escape closes it with no command.
        QTest::keyClick(FocusIn(dialog), Qt::Key_Menu);
        menu = OpenPopup();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());

        // A right click on the window's background; Close ends the dialog.
        QWidget* window = WidgetOf(dialog);
        const QPoint background(window->width() - 5, window->height() - 5);
        QContextMenuEvent click(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
        QApplication::sendEvent(window, &click);
        menu = OpenPopup();
        ASSERT_NE(menu, nullptr);
        Choose(*menu, "&Close");
        QTRY_VERIFY(run.Ended());
    };
    EXPECT_EQ(run.Run(IDD_FORM), IDCANCEL);
    EXPECT_EQ(SystemCommands(run), (std::vector<WPARAM>{kAboutCommand, SC_CLOSE}));
}

// Move from the menu, as on the classic desktop: arrow keys move the window by 8
// pixels, Escape puts it back, Enter leaves it where it stands; the dialog sees none
// of those keys.
TEST(SystemMenu, MoveTakesTheArrowKeysUntilEnterOrEscape) {
    DialogRun run;
    run.whileOpen = [&run](HWND dialog) {
        QWidget* window = WidgetOf(dialog);
        const QPoint start = window->pos();
        std::size_t moves = 0;
        const auto moveWith = [&](std::initializer_list<Qt::Key> keys) {
            QTest::keyClick(FocusIn(dialog), Qt::Key_F10, Qt::ShiftModifier);
            QMenu* menu = OpenPopup();
            ASSERT_NE(menu, nullptr);
            Choose(*menu, "&Move");
            ++moves;
            QTRY_COMPARE(SystemCommands(run).size(), moves);
            for (const Qt::Key key : keys)
                QTest::keyClick(FocusIn(dialog), key);
        };
        moveWith({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape});
        EXPECT_EQ(window->pos(), start);
        moveWith({Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return, Qt::Key_Left});
        EXPECT_EQ(window->pos(), start + QPoint(-8, -16));
        EXPECT_FALSE(run.Ended()) << "Escape and Enter only ended the move";
        EXPECT_EQ(run.Commands(), std::vector<WPARAM>{});
    };
    run.Run(IDD_FORM);
}
