#pragma once
// PIT-36 in the tests: its class row, its form over the model, and the stand-in
// attachments (tests/pit37/FakeAttachmentServer.cpp) answered through the dialog seam.

#include "forms/declarations/pit36/TfrmPit36.h"
#include "forms/FormClasses.h"
#include "forms/model/Form.h"
#include "interfaces/ClassIds.h"
#include "platform/Dialogs.h"
#include "tests/forms/QtPrinters.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace quarn::forms::test {

inline const QString kFakeAttachments = QStringLiteral(TEST_COMPONENT_DIR "/pit37_test_attachments.so");

inline const FormClass& pit36Class()
{
    for (const FormClass& c : formClasses())
        if (c.clsid == CLSID_Pit36_2000)
            return c;
    throw std::logic_error("no PIT-36 row");
}

// A PIT-36 form whose host program folder is programDir.
inline std::unique_ptr<Form> makePit36Form(const QString& programDir = QString())
{
    return std::make_unique<Form>(pit36Class(), std::make_unique<TfrmPit36>(programDir));
}

// The stand-in attachment confirmed with these "n=value" lines typed into it.
inline dialogs::Reply confirmWith(QStringList lines = {})
{
    dialogs::Reply r;
    r.lines = std::move(lines);
    return r;
}

inline dialogs::Reply escape()
{
    dialogs::Reply r;
    r.answer = dialogs::Answer::Cancel;
    return r;
}

// The value part of the first line of box n in a Values text, or "<none>".
inline QString lineOf(const QString& values, int n)
{
    const QString prefix = QString::number(n) + QLatin1Char('=');
    for (const QString& l : values.split(QStringLiteral("\r\n")))
        if (l.startsWith(prefix))
            return l.mid(prefix.size());
    return QStringLiteral("<none>");
}

} // namespace quarn::forms::test
