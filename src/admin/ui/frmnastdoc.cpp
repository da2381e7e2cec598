#include "admin/ui/frmnastdoc.h"

#include "admin/stav.h"
#include "admin/svazky.h"
#include "admin/ui/rozlozeni.h"
#include "admin/volby.h"
#include "core/prevody.h"
#include "ui/chybazapisu.h"
#include "ui/mrizka.h"
#include "ui/ovladace.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The mounted volume that holds a path (the longest root that is a prefix of it); "" when
// none does.
QString svazekCesty(const QString& cesta, const QStringList& svazky)
{
    QString nejlepsi;
    for (const QString& koren : svazky) {
        const QString sLomitkem = koren.endsWith(QLatin1Char('/')) ? koren : koren + QLatin1Char('/');
        if ((cesta == koren || cesta.startsWith(sLomitkem)) && koren.size() > nejlepsi.size())
            nejlepsi = koren;
    }
    return nejlepsi;
}

// Keeps the folder list's model of a closed window until the program ends. The model reads the
// folders in a thread of its own, which looks at every entry of a folder it reads and so waits
// for good at the root of a volume whose server does not answer; a model's end waits for that
// thread, and the window's closing, and with it the program, would wait with it. Each window
// has a model of its own, as the folders were when it opened; one the program kept for the
// next window would go on showing what it read for a former one.
// A kept model watches no folder any more, so that it holds no notices of the system.
void odlozModel(QFileSystemModel* model)
{
    static auto* const odlozene = new std::vector<QFileSystemModel*>;
    model->setOption(QFileSystemModel::DontWatchForChanges);
    odlozene->push_back(model);
}

} // namespace

// ---------------------------------------------------------------- frmNastDoc

frmNastDoc::frmNastDoc(QWidget* parent)
    : DetskeOkno(parent)
{
    setObjectName(QStringLiteral("frmNastDoc"));
    const QString cesta = stavSpravy().CestaDokumentu;
    setWindowTitle(QStringLiteral("Aktuální cesta : ") + cesta);

    fraDokumenty = new QGroupBox(QStringLiteral("Cesta k dokumentům"), this);
    fraDokumenty->setObjectName(QStringLiteral("fraDokumenty"));
    drvDoc = new QComboBox(fraDokumenty);
    drvDoc->setObjectName(QStringLiteral("drvDoc"));
    // From the mount table: a volume whose server does not answer is listed like the others,
    // and only a look into it waits for it.
    drvDoc->addItems(svazky::pripojene());
    m_slozky = new QFileSystemModel;
    m_slozky->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_slozky->setRootPath(QDir::rootPath());
    // The keys move the current folder down the levels, and the list follows it sideways
    // as the grids follow their cells.
    dirDoc = new PosunDoStranZaKlavesnici<QTreeView>(fraDokumenty);
    dirDoc->setObjectName(QStringLiteral("dirDoc"));
    // A folder deleted or renamed while the window is open leaves the list, and the list
    // makes a neighbour current in its place: that folder was never chosen. Connected before
    // the list's own handlers (setModel), this marks the moves that a removal makes.
    connect(m_slozky, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_odebirani = true; });
    dirDoc->setModel(m_slozky);
    connect(dirDoc->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (m_odebirani)
            m_zvolenaOdebrana = true;
        else
            m_zvolena = i.isValid() ? m_slozky->filePath(i) : QString();
    });
    connect(m_slozky, &QAbstractItemModel::rowsRemoved, this, [this] {
        // Nothing is shown as chosen in place of the folder that went; it stays the choice.
        // Clearing moves the current folder once more, still within the removal: the mark
        // is lowered only after it, so no later removal takes the highlight of a folder
        // chosen since.
        if (m_zvolenaOdebrana)
            dirDoc->selectionModel()->clear();
        m_zvolenaOdebrana = false;
        m_odebirani = false;
    });
    dirDoc->setHeaderHidden(true);
    for (int sloupec = 1; sloupec < m_slozky->columnCount(); ++sloupec)
        dirDoc->hideColumn(sloupec);
    // A deep folder's name is shown whole: the column is as wide as its names and the tree
    // scrolls sideways instead of cutting them.
    dirDoc->header()->setStretchLastSection(false);
    dirDoc->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dirDoc->setTextElideMode(Qt::ElideNone);
    auto* seznamy = new QVBoxLayout(fraDokumenty);
    seznamy->addWidget(drvDoc);
    seznamy->addWidget(dirDoc, 1);

    cmdOk = tlacitko(this, "cmdOk", QStringLiteral("OK"));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    rozlozSTlacitkyDole(this, fraDokumenty, {cmdOk, cmdStorno});

    // The lists start at the current folder; a stored folder moves them there. A stored
    // folder that is gone moves only the volume list, and the folders to that volume's current
    // folder: the program's own where it lies on that volume, else the volume's root, where
    // choosing the volume moves them. A volume that does not answer leaves both lists as they
    // start, without a word, as every failure of the loading.
    m_vychozi = QDir::currentPath();
    const QString vychoziSvazek = svazekCesty(m_vychozi, koreny());
    drvDoc->setCurrentIndex(drvDoc->findText(vychoziSvazek));
    otevri(m_vychozi);
    const QString svazek = svazekCesty(cesta, koreny());
    if (!cesta.isEmpty() && !svazek.isEmpty()) {
        svazky::Slozka koren = svazky::Slozka::Je;
        if (svazek != vychoziSvazek) {
            koren = otevri(svazek);
            if (koren != svazky::Slozka::Neodpovida)
                drvDoc->setCurrentIndex(drvDoc->findText(svazek));
        }
        if (koren != svazky::Slozka::Neodpovida)
            otevri(cesta);
    }

    // The model reads the folders in the background, and the rows it adds and sorts above the
    // current folder would push it out of view. Until the user scrolls or picks, the list
    // brings it back in the same pass, before anything is painted.
    connect(m_slozky, &QFileSystemModel::directoryLoaded, this, &frmNastDoc::ukazAktualni);
    connect(m_slozky, &QAbstractItemModel::rowsInserted, this, &frmNastDoc::ukazAktualni);
    connect(m_slozky, &QAbstractItemModel::rowsRemoved, this, &frmNastDoc::ukazAktualni);
    connect(m_slozky, &QAbstractItemModel::layoutChanged, this, &frmNastDoc::ukazAktualni);
    for (QObject* o : std::initializer_list<QObject*>{dirDoc, dirDoc->viewport(), dirDoc->verticalScrollBar(),
                                                       dirDoc->horizontalScrollBar()})
        o->installEventFilter(this);
    connect(drvDoc, &QComboBox::activated, this, &frmNastDoc::drvDoc_Change);
    connect(cmdOk, &QPushButton::clicked, this, &frmNastDoc::cmdOk_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &QWidget::close);

    nastavVelikost(3845, 3750);
}

frmNastDoc::~frmNastDoc()
{
    odlozModel(m_slozky);
}

QString frmNastDoc::cestaSlozek() const
{
    return m_zvolena.isEmpty() ? m_vychozi : m_zvolena;
}

bool frmNastDoc::nastavCestuSlozek(const QString& cesta)
{
    return otevri(cesta) == svazky::Slozka::Je;
}

svazky::Slozka frmNastDoc::otevri(const QString& cesta)
{
    if (cesta.isEmpty())
        return svazky::Slozka::Neni;
    // The folder list's model looks at every folder of the path in this thread: it is asked
    // only once the folder has answered.
    const svazky::Slozka s = svazky::slozka(cesta);
    if (s != svazky::Slozka::Je)
        return s;
    const QModelIndex i = m_slozky->index(QDir::cleanPath(QFileInfo(cesta).absoluteFilePath()));
    if (!i.isValid())
        return svazky::Slozka::Neni;
    dirDoc->setCurrentIndex(i);
    dirDoc->expand(i);
    m_sledovat = true;
    ukazAktualni();
    return svazky::Slozka::Je;
}

QStringList frmNastDoc::koreny() const
{
    QStringList vysledek;
    for (int i = 0; i < drvDoc->count(); ++i)
        vysledek << drvDoc->itemText(i);
    return vysledek;
}

void frmNastDoc::showEvent(QShowEvent* e)
{
    DetskeOkno::showEvent(e);
    ukazAktualni();
}

bool frmNastDoc::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_sledovat = false; // the user has taken over the list
        break;
    default:
        break;
    }
    return DetskeOkno::eventFilter(o, e);
}

void frmNastDoc::ukazAktualni()
{
    const QModelIndex i = dirDoc->currentIndex();
    if (!m_sledovat || !i.isValid())
        return;
    dirDoc->scrollTo(i);
    // The tree brings only the start of its wide column into view; a deep folder's name
    // lies further right. It is shown whole where it fits, with its branch mark where that
    // fits too.
    const QRect r = dirDoc->visualRect(i);
    const int sirka = dirDoc->sizeHintForIndex(i).width();
    const int volno = dirDoc->viewport()->width();
    if (r.left() < 0 || r.left() + sirka > volno) {
        const int vlevo = std::clamp(volno - sirka, 0, dirDoc->indentation());
        QScrollBar* posuvnik = dirDoc->horizontalScrollBar();
        posuvnik->setValue(posuvnik->value() + r.left() - vlevo);
    }
}

void frmNastDoc::drvDoc_Change()
{
    // A volume the folder list cannot move to leaves it as it was, and the volume list goes
    // back to the volume of the folder it shows.
    const QString svazek = prevody::orizni(drvDoc->currentText());
    const svazky::Slozka s = otevri(svazek);
    if (s == svazky::Slozka::Je)
        return;
    drvDoc->setCurrentIndex(drvDoc->findText(svazekCesty(cestaSlozek(), koreny())));
    if (s == svazky::Slozka::Neodpovida)
        prompts().zprava(QStringLiteral("Svazek %1 neodpovídá, jeho složky nelze zobrazit.").arg(svazek),
                         QStringLiteral("Cesta k dokumentům"), Prompts::Ikona::Vykricnik);
}

void frmNastDoc::cmdOk_Click()
{
    // A chosen folder that no longer exists is not stored: the documents folder stays the
    // one stored before, and the window closes as it always does. One whose volume has
    // stopped answering since it was chosen is not known to be gone: it stays the choice.
    const QString cesta = cestaSlozek();
    if (svazky::slozka(cesta) != svazky::Slozka::Neni &&
        !volby::nastavCestuDokumentu(cesta, stavSpravy().CestaDokumentu))
        hlasNezdarNastaveni();
    close();
}

// ---------------------------------------------------------------- frmHranice

frmHranice::frmHranice(QWidget* parent)
    : DetskeOkno(parent)
{
    setObjectName(QStringLiteral("frmHranice"));
    setWindowTitle(QStringLiteral("Hranice významnosti"));

    fraHranice = new QGroupBox(this);
    fraHranice->setObjectName(QStringLiteral("fraHranice"));
    lblHranice = new QLabel(QStringLiteral("Hranice významnosti :"), fraHranice);
    lblHranice->setObjectName(QStringLiteral("lblHranice"));
    QFont tucne = lblHranice->font();
    tucne.setBold(true);
    lblHranice->setFont(tucne);
    txtHranice = new QLineEdit(QString::number(stavSpravy().HraniceVyznamnosti), fraHranice);
    txtHranice->setObjectName(QStringLiteral("txtHranice"));
    txtHranice->setMaxLength(50);
    auto* radek = new QHBoxLayout(fraHranice);
    radek->addWidget(lblHranice);
    radek->addWidget(txtHranice, 1);

    cmdUlozit = tlacitko(this, "cmdUlozit", QStringLiteral("Uložit"));
    cmdStorno = tlacitko(this, "cmdStorno", QStringLiteral("Storno"));
    rozlozSTlacitkyDole(this, fraHranice, {cmdUlozit, cmdStorno});

    connect(cmdUlozit, &QPushButton::clicked, this, &frmHranice::cmdUlozit_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &QWidget::close);

    nastavVelikost(3915, 2295);
}

void frmHranice::cmdUlozit_Click()
{
    const QString titulek = QStringLiteral("Hranice významnosti");
    switch (volby::ulozHranici(txtHranice->text(), stavSpravy().HraniceVyznamnosti)) {
    case volby::Hranice::NeniCislo:
        prompts().zprava(QStringLiteral("Hranice významnosti musí být číslo!"), titulek, Prompts::Ikona::Kriticka);
        return;
    case volby::Hranice::MimoRozsah:
        prompts().zprava(QStringLiteral("Hranice významnosti musí být celé číslo od -32768 do 32767!"), titulek,
                         Prompts::Ikona::Kriticka);
        return;
    case volby::Hranice::NeulozenaVNastaveni:
        hlasNezdarNastaveni();
        close();
        return;
    case volby::Hranice::Ulozena:
        close();
        return;
    }
}
