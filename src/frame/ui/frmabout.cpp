/*
 * Builds the About dialog with the application name, its version and notices, and a button that
 * starts a system information tool found on the PATH. The candidate tools are tried in list order,
 * and the first one found runs on its own under the application object. Closing the dialog in any
 * way counts as accepted.
 */
#include "frame/ui/frmabout.h"

#include "ui/klavesydialogu.h"
#include "ui/otvirac.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include "verze.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

// The search order: the first name that QStandardPaths::findExecutable finds wins.
const QStringList frmAbout::NASTROJE_SYSTEMOVYCH_INFORMACI = {
    QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")};

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + Prompts::NAZEV_APLIKACE);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));

    lblTitle = new QLabel(Prompts::NAZEV_APLIKACE, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titulek = lblTitle->font();
    titulek.setPointSize(12);
    titulek.setBold(true);
    lblTitle->setFont(titulek);

    lblVersion = new QLabel(QStringLiteral("Verze : ") + QString::fromLatin1(kalvem::VERZE), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont verze = lblVersion->font();
    verze.setBold(true);
    lblVersion->setFont(verze);

    lblDescription =
        new QLabel(QStringLiteral("Aplikace Kalvem zajišťuje sledování, ohodnocování a reportování rizik. "), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);

    lblDisclaimer = new QLabel(QStringLiteral("Upozornění: Tento program je chráněn autorským právem. Neoprávněné "
                                              "rozmnožování nebo šíření tohoto programu nebo jeho části je zakázáno "
                                              "a může vést k občanskoprávnímu i trestnímu postihu."),
                               this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);

    auto* Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    cmdOk = tlacitko(this, "cmdOk", QStringLiteral("OK"));
    cmdSysInfo = tlacitko(this, "cmdSysInfo", QStringLiteral("&System Info..."));

    // The title, version and description stack beside the icon at the top; the disclaimer sits
    // beside the OK and System Info buttons, below a sunken line.
    auto* texty = new QVBoxLayout;
    texty->addWidget(lblTitle);
    texty->addWidget(lblVersion);
    texty->addWidget(lblDescription);
    auto* horni = new QHBoxLayout;
    horni->addWidget(picIcon, 0, Qt::AlignTop);
    // Stretch factor 1 gives the texts the spare width, while the icon keeps its own size.
    horni->addLayout(texty, 1);
    auto* tlacitka = new QVBoxLayout;
    tlacitka->addWidget(cmdOk);
    tlacitka->addWidget(cmdSysInfo);
    auto* dolni = new QHBoxLayout;
    // Stretch 1 lets the disclaimer take the width the buttons do not need.
    dolni->addWidget(lblDisclaimer, 1);
    dolni->addLayout(tlacitka);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(horni);
    hlavni->addWidget(Line1);
    hlavni->addLayout(dolni);

    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    // "OK" ends the box on Enter and on Esc alike.
    nastavEnterAEsc(this, cmdOk, cmdOk);
}

QString frmAbout::najdiSystemoveInformace()
{
    for (const QString& nastroj : NASTROJE_SYSTEMOVYCH_INFORMACI) {
        // findExecutable searches the PATH; an empty result means the tool was not found.
        const QString cesta = QStandardPaths::findExecutable(nastroj);
        if (!cesta.isEmpty())
            return cesta;
    }
    return QString();
}

void frmAbout::StartSysInfo()
{
    const QString program = najdiSystemoveInformace();
    // Started without a shell and not waited for. The application watches it only to reap it
    // when it ends, which may be after this window and the program have gone.
    Otvirac* nastroj = program.isEmpty() ? nullptr : Otvirac::spustSamostatne(program, QCoreApplication::instance());
    // A missing tool and a start that returns null give the same message.
    if (!nastroj) {
        prompts().zprava(QStringLiteral("System Information Is Unavailable At This Time"));
        return;
    }
    // The launcher deletes itself once the tool ends; without this, each start would leave an
    // object under the application until the program quits.
    connect(nastroj, &Otvirac::skoncil, nastroj, &QObject::deleteLater);
}

// Esc and the window's close button both end as accepted, so callers never see a rejected result.
void frmAbout::reject()
{
    accept();
}
