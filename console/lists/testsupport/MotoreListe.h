#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "console/enginelink/testsupport/LogConsoleDiProva.h"
#include "console/lists/ModelloListaDocumenti.h"
#include "console/lists/VistaListaDocumenti.h"
#include "console/lists/frmListaDocumenti.h"
#include "console/startup/Settaggi.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlEmail.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/queues/testsupport/ProvaListaFax.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTest>
#include <memory>
#include <ostream>

inline void PrintTo(const QStringList& testi, std::ostream* os)
{
    *os << '{';
    for (const QString& testo : testi)
        *os << '"' << testo.toStdString() << "\" ";
    *os << '}';
}

// An engine started in a folder of the test, documents imported into it from ".evl" files made from the
// samples, the console log and settings of the test, and list windows on it.
struct MotoreListe {
    CartellaTemporanea cartella;
    LogConsoleDiProva console;
    Settaggi settaggi;
    ObjVelmora engine;

    MotoreListe() { engine.InizializzaServer(EvlStampa::PreparaCartella(cartella), QString(), false); }

    // One fax, its description and recipient's number given ("Documento di prova", "1234567" in the sample).
    static QByteArray Fax(const QString& id, const QString& descrizione = QStringLiteral("Documento di prova"),
                          const QString& numero = QStringLiteral("1234567"))
    {
        return EvlFax::Documento(id, {{QStringLiteral("[NumeroFax]=1234567"), numero},
                                      {QStringLiteral("[DescrizioneDocumento]=Documento di prova"), descrizione},
                                      {QStringLiteral("[InviaFrontespizioFax]=S"), QStringLiteral("N")},
                                      {QStringLiteral("[NomeStampanteCedolinoFax]=Cedolini"), QString()}});
    }
    static QByteArray Stampa(const QString& id, int copie = 1)
    {
        return EvlStampa::Documento(id, QStringLiteral("Bolla ") + id, QStringLiteral("Ufficio"), false, "Riga\r\n", copie);
    }
    // One e-mail of the sample through a loopback server nobody answers on, its description given and copies to
    // "cc@esempio.it" and "ccn@esempio.it".
    static QByteArray Email(const QString& id, const QString& descrizione = QStringLiteral("Documento di prova"))
    {
        return EvlEmail::Documento(id, QStringLiteral("127.0.0.1:9"))
            .replace("[DescrizioneDocumento]=Documento di prova", "[DescrizioneDocumento]=" + Cp1252::encode(descrizione))
            .replace("[EmailSendToCCAddr]=\r\n", "[EmailSendToCCAddr]=cc@esempio.it\r\n")
            .replace("[EmailSendToBCCAddr]=\r\n", "[EmailSendToBCCAddr]=ccn@esempio.it\r\n");
    }
    void Importa(const QByteArray& evl) { engine.ImportaFileEvl(cartella.scrivi(QStringLiteral("arrivo.evl"), evl)); }
    // The imported document of that id (imports add a leading "0").
    ObjDocumento* Documento(const QString& id) { return engine.ListaDocumenti()->ItemDocumento(QLatin1Char('0') + id); }

    std::unique_ptr<frmListaDocumenti> Finestra(const DescrittoreLista& descrittore, const QString& form = QStringLiteral("frmLista"))
    {
        auto finestra = std::make_unique<frmListaDocumenti>(form, QStringLiteral("Lista"), descrittore,
                                                            frmListaDocumenti::Contesto{engine, &console.log, settaggi});
        finestra->resize(1000, 400);
        return finestra;
    }
};

// The rows of a window as the view shows them, top to bottom.
inline QStringList Righe(const frmListaDocumenti& f, int colonna = 0)
{
    QStringList righe;
    const QAbstractItemModel* m = f.Lista()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        righe << m->index(r, colonna).data().toString();
    return righe;
}

// Selects the rows of those ids (the first one current), as a click and Ctrl+clicks would.
inline void Seleziona(const frmListaDocumenti& f, const QStringList& ids)
{
    QItemSelectionModel* s = f.Lista()->selectionModel();
    s->clear();
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(f.Lista()->model());
    for (const QString& id : ids) {
        const QModelIndex i = proxy->mapFromSource(f.Modello().index(f.Modello().RigaDi(id), 0));
        s->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (id == ids.front())
            s->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    }
}

// The names of the tools of a band in their order, "-" for a separator.
inline QStringList Nomi(const QList<QAction*>& azioni)
{
    QStringList nomi;
    for (const QAction* a : azioni)
        nomi << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return nomi;
}

// The columns of a table "caption L|C twips|...", as the window shows them: caption, alignment, pixels.
inline QStringList ColonneAttese(const QString& tabella)
{
    QStringList attese;
    for (const QString& c : tabella.split(u'|')) {
        const qsizetype spazio = c.lastIndexOf(u' ');
        attese << c.left(spazio) + u' ' + QString::number(c.mid(spazio + 1).toInt() / 15);
    }
    return attese;
}

// The columns of the window: caption, "L" or "C", width in pixels.
inline QStringList ColonneMostrate(const frmListaDocumenti& f)
{
    QStringList colonne;
    const QAbstractItemModel* righe = f.Lista()->model();
    for (int c = 0; c < righe->columnCount(); ++c) {
        const auto allineamento = Qt::Alignment(righe->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        colonne << QStringLiteral("%1 %2 %3")
                       .arg(righe->headerData(c, Qt::Horizontal).toString(),
                            allineamento & Qt::AlignHCenter ? QStringLiteral("C") : QStringLiteral("L"))
                       .arg(f.Lista()->header()->sectionSize(c));
    }
    return colonne;
}

inline QString Testo(const frmListaDocumenti& f, const char* etichetta)
{
    return f.Etichetta(QString::fromLatin1(etichetta))->text();
}

// The centre of a row as the view shows it.
inline QPoint CentroRiga(const frmListaDocumenti& f, int riga)
{
    return f.Lista()->visualRect(f.Lista()->model()->index(riga, 0)).center();
}

// A click on a column's header.
inline void ClicIntestazione(const frmListaDocumenti& f, int colonna)
{
    QHeaderView* h = f.Lista()->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(colonna) + h->sectionSize(colonna) / 2, h->height() / 2));
}

// The ids of the selected rows, top to bottom.
inline QStringList Selezionati(const frmListaDocumenti& f)
{
    QStringList ids;
    const QAbstractItemModel* m = f.Lista()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (f.Lista()->selectionModel()->isRowSelected(r))
            ids << m->index(r, 0).data().toString();
    return ids;
}
