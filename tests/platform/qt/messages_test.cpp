// Messages to controls and their results.
#include "platform/qt/test_seams.h"
#include "platform/win/gdi.h"
#include "tests/platform/qt/dialog_harness.h"
#include "tests/platform/qt/window_test_ids.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest/QTest>

#include <cstring>
#include <string>

namespace {

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, const void* lParam = nullptr) {
    return SendDlgItemMessageA(dialog, id, message, wParam, reinterpret_cast<LPARAM>(lParam));
}

bool NotifiedSelectionChange(const DialogRun& run) {
    for (const WPARAM command : run.Commands())
        if (HIWORD(command) == CBN_SELCHANGE)
            return true;
    return false;
}

} // namespace

TEST(Messages, ComboBoxEntriesDataAndSelection) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        const auto* combo = ControlWidget<QComboBox>(dialog, IDC_LIST);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETCURSEL), -1);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_ADDSTRING, 0, "00:00.0"), 0);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_ADDSTRING, 0, "00:1F.3"), 1);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_ADDSTRING, 0, "(1)02:00.0"), 2) << "unsorted: added at the end";
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETCOUNT), 3);

        EXPECT_TRUE(SendDlgItemMessageA(dialog, IDC_LIST, CB_SETITEMDATA, 2, 77));
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETITEMDATA, 2), 77);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETITEMDATA, 0), 0);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETITEMDATA, 3), CB_ERR);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_SETITEMDATA, static_cast<WPARAM>(-1)), CB_ERR);

        EXPECT_EQ(Send(dialog, IDC_LIST, CB_SETCURSEL, 1), 1);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETCURSEL), 1);
        EXPECT_EQ(combo->currentText(), "00:1F.3");
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_SETCURSEL, 5), CB_ERR);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETCURSEL), -1);

        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETLBTEXTLEN, 2), 10);
        char text[11] = {};
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETLBTEXT, 2, text), 10);
        EXPECT_STREQ(text, "(1)02:00.0");
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETLBTEXTLEN, 3), CB_ERR);

        // The seam stands in for a combo box that runs out of memory.
        const HWND list = GetDlgItem(dialog, IDC_LIST);
        for (const LRESULT refusal : {CB_ERR, CB_ERRSPACE}) {
            ASSERT_TRUE(platform::qt::seams::RefuseNextComboEntry(list, refusal));
            EXPECT_EQ(Send(dialog, IDC_LIST, CB_ADDSTRING, 0, "refused"), refusal);
            EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETCOUNT), 3);
        }
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_ADDSTRING, 0, "next"), 3);
        EXPECT_FALSE(platform::qt::seams::RefuseNextComboEntry(GetDlgItem(dialog, IDC_DUMP), CB_ERR));

        EXPECT_EQ(Send(dialog, IDC_LIST, CB_RESETCONTENT), 0);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETCOUNT), 0);
    };
    run.Run(IDD_FORM);
    EXPECT_FALSE(NotifiedSelectionChange(run)) << "CB_SETCURSEL notifies nobody";
}

// A long run of entries reaches the widget in one piece: everything Qt shows or
// answers must be what the entries would have given one by one.
TEST(Messages, ComboEntriesAddedInARunKeepOrderDataAndRefusals) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        auto* combo = ControlWidget<QComboBox>(dialog, IDC_LIST);
        const HWND list = GetDlgItem(dialog, IDC_LIST);
        constexpr int kEntries = 1000;
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_INITSTORAGE, static_cast<WPARAM>(-1)), CB_ERRSPACE);
        EXPECT_GE(Send(dialog, IDC_LIST, CB_INITSTORAGE, kEntries), kEntries);
        for (int i = 0; i < kEntries; ++i) {
            if (i == 500) {
                ASSERT_TRUE(platform::qt::seams::RefuseNextComboEntry(list, CB_ERRSPACE));
            }
            const std::string text = "entry " + std::to_string(i);
            const LRESULT position = Send(dialog, IDC_LIST, CB_ADDSTRING, 0, text.c_str());
            if (i == 500) {
                EXPECT_EQ(position, CB_ERRSPACE);
                continue;
            }
            ASSERT_EQ(position, i < 500 ? i : i - 1);
            EXPECT_TRUE(SendMessageA(list, CB_SETITEMDATA, position, 10 * i));
        }
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_SETITEMDATA, kEntries - 1), CB_ERR) << "past the last entry";

        // Qt's own view of the box, before any other message: the first entry in the
        // field, as when the list was empty, and every entry in order.
        QApplication::processEvents();
        EXPECT_EQ(combo->lineEdit()->text(), "entry 0");
        ASSERT_EQ(combo->count(), kEntries - 1);
        EXPECT_EQ(combo->itemText(499), "entry 499");
        EXPECT_EQ(combo->itemText(500), "entry 501");
        EXPECT_EQ(combo->itemData(500).toLongLong(), 5010);

        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETCOUNT), kEntries - 1);
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETITEMDATA, kEntries - 2), 10 * (kEntries - 1));
        EXPECT_EQ(Send(dialog, IDC_LIST, CB_GETCURSEL), 0);

        // What the user does between two entries sees every entry before it.
        Send(dialog, IDC_LIST, CB_RESETCONTENT);
        Send(dialog, IDC_LIST, CB_ADDSTRING, 0, "first");
        QTest::keyClick(combo->lineEdit(), Qt::Key_F4);
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(combo->view()->model()->rowCount(), 1);
        combo->hidePopup();
        Send(dialog, IDC_LIST, CB_ADDSTRING, 0, "second");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
        EXPECT_EQ(combo->lineEdit()->text(), "second");
    };
    run.Run(IDD_FORM);
}

TEST(Messages, ListBoxLinesAndFont) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        const auto* dump = ControlWidget<QListWidget>(dialog, IDC_DUMP);
        for (int line = 0; line < 16; ++line) {
            const std::string text = std::to_string(line * 16) + ": 86 80 00 00";
            EXPECT_EQ(Send(dialog, IDC_DUMP, LB_ADDSTRING, 0, text.c_str()), line);
        }
        EXPECT_EQ(Send(dialog, IDC_DUMP, LB_GETCOUNT), 16);
        EXPECT_EQ(Send(dialog, IDC_DUMP, LB_GETTEXTLEN, 1), 15);
        char line[16] = {};
        EXPECT_EQ(Send(dialog, IDC_DUMP, LB_GETTEXT, 1, line), 15);
        EXPECT_STREQ(line, "16: 86 80 00 00");
        EXPECT_EQ(Send(dialog, IDC_DUMP, LB_GETTEXT, 16, line), LB_ERR);
        EXPECT_EQ(Send(dialog, IDC_DUMP, LB_GETCURSEL), LB_ERR);
        EXPECT_EQ(dump->item(15)->text(), "240: 86 80 00 00");
        EXPECT_EQ(Send(dialog, IDC_DUMP, LB_RESETCONTENT), 0);
        EXPECT_EQ(Send(dialog, IDC_DUMP, LB_GETCOUNT), 0);

        LOGFONTA description{};
        description.lfPitchAndFamily = FIXED_PITCH;
        const HFONT font = CreateFontIndirectA(&description);
        ASSERT_NE(font, nullptr);
        Send(dialog, IDC_DUMP, WM_SETFONT, reinterpret_cast<WPARAM>(font), nullptr);
        EXPECT_TRUE(QFontInfo(dump->font()).fixedPitch());
        EXPECT_EQ(Send(dialog, IDC_DUMP, WM_GETFONT), reinterpret_cast<LRESULT>(font));
        // 16-pixel lines: 3.8 of them in the 40 units (65 pixels) of the box.
        Send(dialog, IDC_DUMP, LB_ADDSTRING, 0, "00  86 80");
        EXPECT_EQ(dump->sizeHintForRow(0), 16);
        EXPECT_NEAR(dump->viewport()->height() / 16.0, 3.8, 0.05);
        // The list keeps its font when the handle goes; a null handle is the default font.
        EXPECT_TRUE(DeleteObject(font));
        EXPECT_FALSE(DeleteObject(font));
        EXPECT_TRUE(QFontInfo(dump->font()).fixedPitch());
        Send(dialog, IDC_DUMP, WM_SETFONT);
        EXPECT_EQ(Send(dialog, IDC_DUMP, WM_GETFONT), 0);
        EXPECT_FALSE(QFontInfo(dump->font()).fixedPitch());
    };
    run.Run(IDD_FORM);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
}

TEST(Messages, TextsChecksAndBadHandles) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        const HWND value = GetDlgItem(dialog, IDC_VALUE);
        const auto* edit = ControlWidget<QLineEdit>(dialog, IDC_VALUE);
        // A text longer than the field shows its beginning.
        const char* longText = "Advanced Micro Devices, Inc. [AMD/ATI] and a great deal more";
        EXPECT_TRUE(SetWindowTextA(value, longText));
        EXPECT_EQ(edit->text(), longText);
        EXPECT_EQ(edit->cursorPosition(), 0);
        EXPECT_EQ(GetWindowTextLengthA(value), static_cast<int>(std::strlen(longText)));

        // UTF-8 in and out; a short buffer is cut at a character boundary.
        EXPECT_TRUE(SetWindowTextA(value, "Grüße"));
        char buffer[6] = {};
        EXPECT_EQ(GetWindowTextA(value, buffer, sizeof buffer), 4);
        EXPECT_STREQ(buffer, "Gr\xC3\xBC");
        EXPECT_EQ(GetWindowTextLengthA(value), 7);

        EXPECT_TRUE(SetWindowTextA(dialog, "Renamed"));
        EXPECT_EQ(WidgetOf(dialog)->windowTitle(), "Renamed");

        // The program sets indicators that the user cannot change.
        EXPECT_EQ(Send(dialog, IDC_BIT, BM_GETCHECK), static_cast<LRESULT>(BST_UNCHECKED));
        Send(dialog, IDC_BIT, BM_SETCHECK, BST_CHECKED);
        EXPECT_EQ(Send(dialog, IDC_BIT, BM_GETCHECK), static_cast<LRESULT>(BST_CHECKED));
        Send(dialog, IDC_BIT, BM_SETCHECK, BST_UNCHECKED);
        EXPECT_EQ(Send(dialog, IDC_BIT, BM_GETCHECK), static_cast<LRESULT>(BST_UNCHECKED));

        EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
        EXPECT_EQ(GetDlgItem(value, IDC_VALUE), nullptr) << "a control has no controls";
        EXPECT_EQ(GetParent(value), dialog);
        EXPECT_EQ(GetParent(dialog), nullptr);
        EXPECT_EQ(SetWindowLongPtrA(value, GWLP_USERDATA, 5), 0);
        EXPECT_EQ(GetWindowLongPtrA(value, GWLP_USERDATA), 5);
    };
    run.Run(IDD_FORM);
    // The dialog and its controls are gone with it.
    EXPECT_FALSE(IsWindow(run.Dialog()));
    EXPECT_EQ(SendMessageA(run.Dialog(), WM_GETTEXTLENGTH, 0, 0), 0);
    DialogRun next; // even where a newer window takes the old one's memory
    next.whileOpen = [&run](HWND dialog) {
        EXPECT_NE(dialog, run.Dialog());
        EXPECT_FALSE(IsWindow(run.Dialog()));
    };
    next.Run(IDD_FORM);
    EXPECT_FALSE(SetWindowTextA(nullptr, "x"));
    EXPECT_EQ(GetWindowTextA(reinterpret_cast<HWND>(&run), nullptr, 0), 0);
    EXPECT_FALSE(EndDialog(nullptr, 1));
}
