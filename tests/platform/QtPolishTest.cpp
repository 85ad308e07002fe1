// Qt's own words in Polish: the box's context menu and the pickers' buttons.

#include "platform/QtPolish.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(QtPolish, QtsOwnWordsArePolish)
{
    // Without Qt's Polish catalogue nothing below can pass, so the test stops here and names the
    // package that provides it.
    ASSERT_TRUE(quarn::installQtPolish(*QCoreApplication::instance()))
        << "Qt's Polish translations (qt6-translations-l10n) are not installed";
    // Each pair is a translation context and its English source. A result equal to the source, or
    // empty, means the word has no translation.
    for (const auto& [context, english] : {std::pair{"QLineEdit", "&Undo"}, std::pair{"QLineEdit", "Select All"},
                                           std::pair{"QFileDialog", "Look in:"}, std::pair{"QPlatformTheme", "Cancel"}}) {
        const QString polish = QCoreApplication::translate(context, english);
        EXPECT_NE(polish, QString::fromLatin1(english)) << context << " " << english;
        EXPECT_FALSE(polish.isEmpty()) << english;
    }
    // One exact word pins down that the catalogue loaded is Polish, not merely some other
    // language.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
}
