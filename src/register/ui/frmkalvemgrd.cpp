#include "register/ui/frmkalvemgrd.h"

#include "core/prevody.h"
#include "frame/relace.h"
#include "register/filtr.h"
#include "register/naplneni.h"
#include "register/sloupce.h"
#include "register/stav.h"
#include "register/ui/frmkalvemfiltr.h"
#include "register/ui/frmkalvemnastaveni.h"
#include "register/ui/frmkalvemnastaveniuloz.h"
#include "register/ui/modelprehledu.h"
#include "ui/chybacteni.h"
#include "ui/mrizka.h"
#include "ui/okna.h"
#include "ui/ovladace.h"
#include "ui/popupy.h"
#include "ui/prompts.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include <climits>
#include <optional>

namespace {

frmKalvemGrd::ExportRizik& exportRizik()
{
    static frmKalvemGrd::ExportRizik e;
    return e;
}

constexpr int SKRYTY_SLOUPEC = 5;   // twips of the id and closed-flag columns
constexpr int VYSKA_HLAVICKY = 300; // twips
constexpr int MIN_SIRKA = 4010, MIN_VYSKA = 2265;
constexpr int POLOHA = 250; // twips from the left and the top of the main window's area
constexpr int POCET_SLOTU = 102;

} // namespace

void frmKalvemGrd::nastavExport(ExportRizik e)
{
    exportRizik() = std::move(e);
}

void frmKalvemGrd::vyberPriNaplneni(qint64 id)
{
    stavPrehledu().VybraneId = QString::number(id);
}

popupy::Rodina frmKalvemGrd::rodina(QString editor, std::function<void(const QString&)> nastavRezim)
{
    return {QStringLiteral("mnuKalvemGrd"), QStringLiteral("frmKalvemGrd"), QStringLiteral("grdKalvem"), std::move(editor),
            std::move(nastavRezim), [](int radek) { stavPrehledu().RadekRiziko = radek; }};
}

frmKalvemGrd::frmKalvemGrd(Relace& relace, QWidget* parent)
    : DetskeOkno(parent)
    , m_relace(relace)
{
    setObjectName(QStringLiteral("frmKalvemGrd"));
    setWindowTitle(QStringLiteral("Kalvem - přehled"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    m_model = new ModelPrehledu(this);
    m_grd = pojmenuj(new PosunDoStranZaKlavesnici<QTableView>(this), "grdKalvem");
    m_grd->setModel(m_model);
    m_grd->setSelectionMode(QAbstractItemView::NoSelection);
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->setWordWrap(false);
    m_grd->verticalHeader()->hide();
    m_grd->horizontalHeader()->setSectionsClickable(false);
    m_grd->horizontalHeader()->setStretchLastSection(false);
    mrizky::nastavRadky(m_grd, VYSKA_HLAVICKY);
    m_grd->viewport()->installEventFilter(this);
    m_grd->horizontalHeader()->viewport()->installEventFilter(this);
    connect(m_grd->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_ticho)
            vyberZmenen();
    });

    m_stb = pojmenuj(new QStatusBar(this), "stbPocet");
    m_stb->setSizeGripEnabled(false);
    m_fra = pojmenuj(new QGroupBox(QStringLiteral("Filtr"), this), "fraFiltr");
    m_txtFiltr = pojmenuj(new QPlainTextEdit(m_fra), "txtFiltr");
    m_txtFiltr->setReadOnly(true);
    // The vertical bar stays, the horizontal one never comes: the text wraps in a width that
    // the box's own width alone decides. A bar that came and went with the wrapped text would
    // change that width, and where the box is only a bar wide (the narrowest widths of the
    // window) the two would take turns without end.
    m_txtFiltr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtFiltr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cmdFiltr = tlacitko(m_fra, "cmdFiltr", QStringLiteral("Nastavit"));
    m_cmdZrusit = tlacitko(m_fra, "cmdZrusit", QStringLiteral("Zrušit"));
    m_cmdNastaveni = tlacitko(this, "cmdNastaveni", QStringLiteral("Nastavení"));
    m_cmdVyber = tlacitko(this, "cmdVyber", QStringLiteral("Výběr polí"));
    m_cmdExport = tlacitko(this, "cmdExport", QStringLiteral("Export"));
    for (QPushButton* b : {m_cmdNastaveni, m_cmdVyber, m_cmdExport}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    connect(m_cmdFiltr, &QPushButton::clicked, this, &frmKalvemGrd::cmdFiltr_Click);
    connect(m_cmdZrusit, &QPushButton::clicked, this, &frmKalvemGrd::cmdZrusit_Click);
    connect(m_cmdNastaveni, &QPushButton::clicked, this, &frmKalvemGrd::cmdNastaveni_Click);
    connect(m_cmdVyber, &QPushButton::clicked, this, &frmKalvemGrd::cmdVyber_Click);
    connect(m_cmdExport, &QPushButton::clicked, this, &frmKalvemGrd::cmdExport_Click);

    nastavPolohu(POLOHA, POLOHA);
    nastavNejmensi(MIN_SIRKA, MIN_VYSKA);
    rozmery::Rozmery r = ROZMERY.vychozi;
    if (m_relace.dbHlavni)
        r = rozmery::nacti(*m_relace.dbHlavni, prevody::orizni(m_relace.PrihlasenyUzivatel), ROZMERY);
    nastavVelikost(std::max(r.sirka, MIN_SIRKA), std::max(r.vyska, MIN_VYSKA));

    // Every opening of the register starts with the open risks.
    StavPrehledu& s = stavPrehledu();
    s.FiltrSql = filtr::sqlOtevrene();
    s.FiltrHodnoty.clear();
    m_txtFiltr->setPlainText(filtr::POUZE_OTEVRENE);
}

void frmKalvemGrd::resizeEvent(QResizeEvent* e)
{
    DetskeOkno::resizeEvent(e);
    // The offsets count from the window's outer size, its frame's border and title bar
    // included, while the controls lie in its inside.
    const QSize vnejsi = vnejsiVelikost();
    const int w = twipy::zPixelu(vnejsi.width()), h = twipy::zPixelu(vnejsi.height());
    // W − 100 reaches a pixel past a thin frame's inside: the grid ends at the inside's edge,
    // its right border in view.
    m_grd->setGeometry(0, 0, std::min(tw(w - 100), width()), tw(std::max(h - 2405, 0)));
    m_cmdNastaveni->setGeometry(tw(w - 2085, h - 2180, 1815, 375));
    m_cmdVyber->setGeometry(tw(w - 2085, h - 1700, 1815, 375));
    m_cmdExport->setGeometry(tw(w - 2085, h - 1220, 1815, 375));
    m_fra->setGeometry(tw(0, h - 2255, w - 2385, 1455));
    m_cmdFiltr->setGeometry(tw(w - 3510, 240, 975, 370));
    m_cmdZrusit->setGeometry(tw(w - 3510, 960, 975, 370));
    m_txtFiltr->setGeometry(tw(120, 240, w - 3910, 1095));
    m_stb->setGeometry(0, height() - m_stb->sizeHint().height(), width(), m_stb->sizeHint().height());
}

void frmKalvemGrd::closeEvent(QCloseEvent* e)
{
    // The outer size, the one the window opens with. The size is a convenience: a database
    // that cannot take it keeps the old one.
    if (m_relace.dbHlavni) {
        const QSize v = vnejsiVelikost();
        rozmery::uloz(*m_relace.dbHlavni, prevody::orizni(m_relace.PrihlasenyUzivatel), ROZMERY,
                      {twipy::zPixelu(v.height()), twipy::zPixelu(v.width())});
    }
    DetskeOkno::closeEvent(e);
}

int frmKalvemGrd::radek() const
{
    const QModelIndex i = m_grd->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void frmKalvemGrd::nastavRadek(int radek, int sloupec)
{
    m_ticho = true;
    if (radek >= 1 && radek <= m_model->pocetRadku())
        m_grd->setCurrentIndex(m_model->index(radek - 1, std::min(sloupec, m_model->columnCount() - 1)));
    else if (radek == 0)
        m_grd->selectionModel()->clearCurrentIndex();
    m_ticho = false;
}

void frmKalvemGrd::aktivovano()
{
    StavPrehledu& s = stavPrehledu();
    m_grd->setUpdatesEnabled(false);
    if (s.ZapamatovatSloupce)
        ZapamatovaniSloupcu();
    else
        s.ZapamatovatSloupce = true;
    NaplneniPrehledu();

    // The risk to show: the one named, else the last row; after a deletion the row above.
    const int vybrany = prehled::vyberRadek(m_model->data(), s.VybraneId, s.RadekRiziko);
    nastavRadek(vybrany);
    m_model->zvyrazni(vybrany);
    m_grd->setUpdatesEnabled(true);

    m_cmdZrusit->setVisible(!m_txtFiltr->toPlainText().isEmpty());
    unsetCursor();
    if (QWidget* hlavni = window())
        hlavni->unsetCursor();
    m_cmdExport->setEnabled(m_relace.PravoTisk);
}

void frmKalvemGrd::NaplneniPrehledu()
{
    StavPrehledu& s = stavPrehledu();
    QString rozlozeni = prevody::orizni(s.SloupcePrehledu);
    if (prehled::jeNahraditelne(rozlozeni))
        rozlozeni = prehled::vychoziRozlozeni();
    if (prehled::jePreskoceni(rozlozeni)) {
        m_model->bezSloupcu();
        return;
    }
    // A damaged layout (only a damaged settings row can give one) shows the default columns.
    const std::vector<prehled::Sloupec> sloupce =
        prehled::rozloz(rozlozeni).value_or(*prehled::rozloz(prehled::vychoziRozlozeni()));

    if (m_relace.dbHlavni) {
        try {
            m_model->obnov(*m_relace.dbHlavni, sloupce, {s.FiltrSql, s.FiltrHodnoty}, s.RaditPodle, s.RaditVzestupne);
        } catch (const kdb::DbError& e) {
            // The session ends for the file (a refusal, a change that could not be undone) and
            // closes the register: until then it shows what it showed, never an empty list as
            // though the risks were gone.
            if (e.jePoskozeny())
                return;
            if (const QString text = textChybyCteni(e); !text.isEmpty())
                prompts().zprava(text, QString(), Prompts::Ikona::Vykricnik);
            // The register falls back to the open risks.
            s.FiltrSql = filtr::sqlOtevrene();
            s.FiltrHodnoty.clear();
            m_txtFiltr->setPlainText(filtr::POUZE_OTEVRENE);
            try {
                m_model->obnov(*m_relace.dbHlavni, sloupce, {s.FiltrSql, {}}, s.RaditPodle, s.RaditVzestupne);
            } catch (const kdb::DbError&) {
                m_model->prazdna(sloupce);
            }
        }
    } else {
        m_model->prazdna(sloupce);
    }
    const prehled::Data& data = m_model->data();
    PocetCelkem = int(std::min<qint64>(data.celkem, INT_MAX));
    PocetFiltr = PocetFiltrStav = int(std::min<qint64>(data.pocet(), INT_MAX));
    m_stb->showMessage(prehled::textPoctu(data.celkem, data.pocet()));

    NazvySloupcu = QStringList(POCET_SLOTU, QString());
    m_sirky.clear();
    for (size_t i = 0; i < sloupce.size(); ++i) {
        NazvySloupcu[qsizetype(i + 2)] = sloupce[i].titulek;
        m_sirky.push_back(sloupce[i].sirka);
    }
    PocetSloupcu = int(sloupce.size()) + 2;
    m_grd->setColumnWidth(0, tw(SKRYTY_SLOUPEC));
    m_grd->setColumnWidth(1, tw(SKRYTY_SLOUPEC));
    m_grd->setColumnHidden(0, true);
    m_grd->setColumnHidden(1, true);
    for (size_t i = 0; i < sloupce.size(); ++i)
        m_grd->setColumnWidth(int(i + 2), tw(sloupce[i].sirka));

    // The sort indicator marks the sort column from two rows on, for the captions that have
    // an arrow; a caption that the layout does not show gives up its place, and the next
    // fill orders by the risk id.
    QHeaderView* h = m_grd->horizontalHeader();
    if (PocetFiltr > 1) {
        int c = 1;
        for (int i = 0; i < PocetSloupcu; ++i) {
            if (NazvySloupcu.value(i) == prevody::orizni(s.RaditPodle)) {
                c = i;
                break;
            }
        }
        s.RaditPodle = NazvySloupcu.value(c);
        // Qt's header draws the ascending indicator as an arrow pointing down: the register's
        // arrow for ascending, the one pointing up for descending.
        h->setSortIndicator(c, s.RaditVzestupne ? Qt::AscendingOrder : Qt::DescendingOrder);
        h->setSortIndicatorShown(c >= 2 && prehled::maSipku(NazvySloupcu.value(c)));
    } else {
        h->setSortIndicatorShown(false);
    }
}

QString frmKalvemGrd::idAktualnihoRadku() const
{
    return m_model->text(radek(), 0);
}

QString frmKalvemGrd::sloupceMrizky() const
{
    std::vector<prehled::Sloupec> v;
    for (int c = 2; c < m_model->columnCount(); ++c) {
        const size_t i = size_t(c - 2);
        const int px = m_grd->columnWidth(c);
        // The twips the column was given, as long as the grid still shows them.
        const int twipy = i < m_sirky.size() && tw(m_sirky[i]) == px ? m_sirky[i] : twipy::zPixelu(px);
        v.push_back({prevody::orizni(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()), twipy});
    }
    return prehled::sestav(v);
}

void frmKalvemGrd::ZapamatovaniSloupcu()
{
    stavPrehledu().SloupcePrehledu = sloupceMrizky();
}

void frmKalvemGrd::ZvyrazniRadek()
{
    int r = radek();
    if (r == 0 && m_model->pocetRadku() > 0)
        r = 1;
    m_model->zvyrazni(r);
    stavPrehledu().VybraneId = m_model->text(r, 0);
}

void frmKalvemGrd::vyberZmenen()
{
    if (AktualizaceMrizky) {
        if (m_model->pocetRadku() != 0)
            ZvyrazniRadek();
    } else {
        AktualizaceMrizky = true;
    }
}

bool frmKalvemGrd::eventFilter(QObject* o, QEvent* e)
{
    const bool hlavicka = o == m_grd->horizontalHeader()->viewport();
    if ((hlavicka || o == m_grd->viewport()) &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease))
        return mys(static_cast<QMouseEvent*>(e), hlavicka);
    return DetskeOkno::eventFilter(o, e);
}

bool frmKalvemGrd::mys(QMouseEvent* m, bool hlavicka)
{
    const QPoint kde = m->position().toPoint();
    if (m->type() == QEvent::MouseButtonPress) {
        // A button pressed while another one drags a width belongs to the drag.
        if (m_stisk == Stisk::Hrana && (m->buttons() & ~m->button()) != Qt::NoButton)
            return true;
        // A press on the edge between two captions starts a drag of the column's width,
        // as the desktop's grids have it: the header takes it, and it is no header click.
        if (hlavicka && m->button() == Qt::LeftButton &&
            mrizky::hranaSloupce(m_grd->horizontalHeader(), kde.x()) >= 0) {
            m_stisk = Stisk::Hrana;
            return false;
        }
        m_stisk = hlavicka ? Stisk::Hlavicka : Stisk::Data;
        if (!hlavicka) {
            // The pressed cell becomes current before the press is handled.
            const QModelIndex i = m_grd->indexAt(kde);
            if (i.isValid())
                nastavRadek(i.row() + 1, i.column());
        }
        stisk(kde, hlavicka);
        vyberZmenen(); // the selection change of the same click
        return true;
    }
    if (m_stisk == Stisk::Hrana) {
        // The other buttons' releases belong to the drag too: the header would end it at any
        // of them, and the register would sort or show its popup.
        if (m->button() != Qt::LeftButton)
            return true;
        // The drag ends: the header lets go of it, and the widths are taken.
        ZapamatovaniSloupcu();
        return false;
    }
    uvolneni(m->button(), m->globalPosition().toPoint(), m_stisk == Stisk::Hlavicka);
    return true;
}

void frmKalvemGrd::stisk(const QPoint& kde, bool hlavicka)
{
    StavPrehledu& s = stavPrehledu();
    if (hlavicka) {
        QHeaderView* h = m_grd->horizontalHeader();
        auto pravy = [h](int c) {
            return h->sectionViewportPosition(c) + (h->isSectionHidden(c) ? 0 : h->sectionSize(c));
        };
        const int x = kde.x();
        std::optional<QString> titulek;
        if (x <= pravy(1))
            titulek = NazvySloupcu.value(1);
        for (int i = 1; !titulek && i <= PocetSloupcu - 2; ++i) {
            if (x > pravy(i) && x <= pravy(i + 1))
                titulek = NazvySloupcu.value(i + 1);
        }
        if (titulek)
            s.RaditPodle = *titulek;
    } else if (PocetFiltr != 0) {
        ZvyrazniRadek();
    }
    AktualizaceMrizky = false;
}

void frmKalvemGrd::uvolneni(Qt::MouseButton tlacitko, const QPoint& kde, bool klikNaHlavicku)
{
    StavPrehledu& s = stavPrehledu();
    if (tlacitko == Qt::RightButton) {
        const bool prazdny = PocetFiltr == 0;
        // A copy needs a risk to copy: on an empty register it is off with the edit items.
        QAction* kopie = nullptr;
        bool kopiePredtim = false;
        if (QMenu* menu = popupy::menu(QStringLiteral("mnuKalvemGrd")))
            kopie = menu->findChild<QAction*>(QStringLiteral("mnuKalvemGrdKopie"));
        if (kopie && prazdny) {
            kopiePredtim = kopie->isEnabled();
            kopie->setEnabled(false);
        }
        popupy::ukaz(QStringLiteral("mnuKalvemGrd"), kde, prazdny);
        if (kopie && prazdny)
            kopie->setEnabled(kopiePredtim);
    } else if (klikNaHlavicku) {
        s.RaditVzestupne = !s.RaditVzestupne;
        if (const int r = m_model->zvyraznenyRadek(); r != 0)
            s.VybraneId = m_model->text(r, 0);
        aktivovano();
    }
    ZapamatovaniSloupcu();
}

void frmKalvemGrd::cmdFiltr_Click()
{
    Modalni<frmKalvemFiltr> d(m_relace, m_txtFiltr, m_cmdZrusit, this);
    if (!d.ukaz())
        return; // the register went, and the dialog with it
    stavPrehledu().ZapamatovatSloupce = false;
    aktivovano();
}

void frmKalvemGrd::cmdNastaveni_Click()
{
    bool obnoveno = false;
    {
        Modalni<frmKalvemNastaveniUloz> d(m_relace, [this] { return sloupceMrizky(); }, this);
        if (!d.ukaz())
            return; // the register went, and the dialog with it
        obnoveno = d->obnoveno();
    }
    stavPrehledu().ZapamatovatSloupce = false;
    aktivovano();
    // A restored layout is there to be worked in: the grid takes the keyboard, on its
    // first shown column.
    if (obnoveno)
        m_grd->setFocus(Qt::OtherFocusReason);
}

void frmKalvemGrd::cmdVyber_Click()
{
    {
        Modalni<frmKalvemNastaveni> d(this);
        if (!d.ukaz())
            return; // the register went, and the dialog with it
    }
    aktivovano();
}

void frmKalvemGrd::cmdZrusit_Click()
{
    StavPrehledu& s = stavPrehledu();
    s.FiltrSql.clear();
    s.FiltrHodnoty.clear();
    s.FiltrPolozky.clear();
    m_txtFiltr->clear();
    s.PouzeNeuzavrena = false;
    s.PouzeUzavrena = false;
    aktivovano();
}

void frmKalvemGrd::cmdExport_Click()
{
    std::vector<qint64> rizika;
    const prehled::Data& d = m_model->data();
    rizika.reserve(size_t(d.pocet()));
    for (qint64 r = 0; r < d.pocet(); ++r)
        rizika.push_back(d.rowid(r));
    if (exportRizik())
        exportRizik()(std::move(rizika));
}
