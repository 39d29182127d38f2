#include "platform/qt/dialog_units.h"
#include "platform/qt/fonts.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using platform::qt::MulDiv;

TEST(DialogUnits, MulDivRoundsHalfAwayFromZeroAndRefusesOverflow) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {50, 6, 4, 75},   {45, 6, 4, 68},         {12, 13, 8, 20},         {10, 13, 8, 16}, {7, 13, 8, 11},
        {-45, 6, 4, -68}, {45, -6, 4, -68},       {45, 6, -4, -68},        {0, 6, 4, 0},    {1, 1, 0, -1},
        {8, 96, 72, 11},  {2000000000, 3, 2, -1}, {-2000000000, 3, 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(DialogUnits, MsSansSerifAtEightPointsGivesSixByThirteen) {
    if (!QFileInfo::exists(QString::fromUtf8(platform::qt::kDialogFontFile)))
        GTEST_SKIP() << "fonts-wine is not installed";
    const auto base = platform::qt::DialogBaseUnits(platform::qt::DialogFont(QStringLiteral("MS Sans Serif"), 8));
    EXPECT_EQ(base.width, 6);
    EXPECT_EQ(base.height, 13);
    EXPECT_EQ(platform::qt::ToPixels(base, 50, 27, 50, 12), QRect(75, 44, 75, 20));
}
