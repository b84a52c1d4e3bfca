// One sign-in attempt (OK, or Enter in the password field).

#include "forms/login/login_form.h"

#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/system/errors.h"
#include "platform/system/strtoint.h"
#include "platform/widgets/message_box.h"
#include "records/permission_statements.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Runs a permission statement for the group: the group holds the permission
// when cc, rounded to an integer (NULL reads as 0), is above 0.
bool holdsPermission(platform::DbQuery &query, int group)
{
    query.setParam(QStringLiteral("groupid"), group);
    query.open();
    return query.asInteger(QStringLiteral("cc")) > 0;
}

void restoreDefaultCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void showError(const QString &className, const QString &message)
{
    platform::showMessage(QStringLiteral("Exception class name = ") + className);
    platform::showMessage(QStringLiteral("Exception message = ") + message);
}

} // namespace

bool TLoginForm::findUser(const QString &sql)
{
    UniQuery1->setConnection(requireMainForm().MySQLConnection);
    UniQuery1->setSql(sql);
    // The typed texts as they are, untrimmed, bound as parameters: a quote or
    // a backslash in them cannot change the statement.
    UniQuery1->setParam(QStringLiteral("username"), TxtUser->text());
    UniQuery1->setParam(QStringLiteral("password"), txtPassword->text());
    UniQuery1->open();
    return UniQuery1->recordCount() > 0;
}

int TLoginForm::userGroup() const
{
    // The group id is decimal text that may carry trailing blanks.
    const QString text = UniQuery1->asString(QStringLiteral("usergroup"));
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= 32)
        --end;
    return platform::strToInt(text.left(end));
}

void TLoginForm::BtnOKClick()
{
    // What this attempt found. Access follows these alone: a record kind
    // whose user table has no row for the user counts as no permission, and
    // the window ends with OK only when at least one kind is permitted.
    bool opdPermission = false;
    bool ipdPermission = false;
    try {
        if (!Validate_User())
            return;
        TMainForm &main = requireMainForm();

        const bool opdFound = findUser(records::opdUserSql());
        if (opdFound) {
            main.loginuser = TxtUser->text();
            main.OPD_Group = userGroup();
            opdPermission = holdsPermission(*main.QryOPDPermission, main.OPD_Group);
            main.OPD_Permission = opdPermission;
            main.setTabSheetVisible(main.cxTabSheet3, opdPermission);
        }

        const bool ipdFound = findUser(records::ipdUserSql());
        if (!opdFound && !ipdFound) {
            restoreDefaultCursor();
            platform::showMessage(QStringLiteral("Invalid user or password"));
            return;
        }
        if (ipdFound) {
            main.loginuser = TxtUser->text();
            main.IPD_Group = userGroup();
            ipdPermission = holdsPermission(*main.QryIPDPermission, main.IPD_Group);
        }
        main.IPD_Permission = ipdPermission;
        main.setTabSheetVisible(main.cxTabSheet4, ipdPermission);
        if (!opdFound) {
            main.OPD_Permission = false;
            main.setTabSheetVisible(main.cxTabSheet3, false);
        }

        if (opdPermission || ipdPermission) {
            done(1);
        } else {
            platform::showMessage(QStringLiteral("สิทธิ์ของ user นี้ไม่สามารถพิมพ์ได้"));
            done(2);
        }
    } catch (const platform::AppError &e) {
        showError(e.className(), e.message());
        // Signed in with what was established before the error, if anything.
        if (opdPermission || ipdPermission)
            done(1);
    } catch (const std::exception &e) {
        showError(QStringLiteral("Exception"), QString::fromLocal8Bit(e.what()));
        if (opdPermission || ipdPermission)
            done(1);
    }
}
