/*
 * Builds the tick-box lists of the schedules and turns their ticks into a bit mask and back. Voci
 * is the one source of texts and bits: Carica stores each bit in its item, Valore ORs the bits of
 * the ticked items, and Lega writes that result to a field whenever an item changes.
 */
#include "console/options/ListeOre.h"

#include <QListWidget>

namespace ListeOre {

namespace {

QString DueCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Hour 1 gives bit 0 and hour 23 bit 22. Hour 0 needs its own branch, since ora - 1 would be a
// shift by -1, which is undefined.
qint32 BitOra(int ora)
{
    return ora == 0 ? qint32(1) << 23 : qint32(1) << (ora - 1);
}

} // namespace

std::vector<Voce> Voci(Tipo tipo)
{
    std::vector<Voce> voci;
    switch (tipo) {
    case Tipo::RiavvioWindows:
    case Tipo::CedolinoPeriodico:
    case Tipo::InvioEmail:
        for (int ora = 0; ora < 24; ++ora) {
            const QString h = DueCifre(ora);
            const QString testo = tipo == Tipo::RiavvioWindows      ? QStringLiteral("Riavvia alle ") + h
                                  : tipo == Tipo::CedolinoPeriodico ? QStringLiteral("Stampa alle ") + h + QStringLiteral(":00")
                                                                    : QStringLiteral("Connetti alle ") + h;
            voci.push_back({testo, BitOra(ora)});
        }
        break;
    case Tipo::FrazioniInvioEmail:
        // Entry 9 reads "e 45" and has bit 9.
        for (int k = 0; k < 12; ++k)
            voci.push_back({QStringLiteral("e ") + DueCifre(5 * k), qint32(1) << k});
        break;
    case Tipo::GiorniWebUpdate: {
        const char* const giorni[] = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
        for (int g = 0; g < 7; ++g)
            voci.push_back({QString::fromUtf8(giorni[g]), qint32(1) << g});
        break;
    }
    }
    return voci;
}

void Carica(QListWidget* lista, Tipo tipo, qint32 valore)
{
    for (const Voce& voce : Voci(tipo)) {
        auto* elemento = new QListWidgetItem(voce.testo);
        elemento->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        elemento->setData(Qt::UserRole, voce.valore);
        elemento->setCheckState((valore & voce.valore) != 0 ? Qt::Checked : Qt::Unchecked);
        lista->addItem(elemento);
    }
    // NoUpdate makes the row current without selecting it.
    if (tipo != Tipo::GiorniWebUpdate && lista->count() > 0)
        lista->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Starts from zero, so bits in the loaded value that belong to no entry are dropped.
qint32 Valore(const QListWidget* lista)
{
    qint32 valore = 0;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            valore |= lista->item(i)->data(Qt::UserRole).toInt();
    return valore;
}

void Lega(QListWidget* lista, qint32* campo)
{
    // The list is also the context object, so the connection ends with it; campo must stay valid
    // until then.
    QObject::connect(lista, &QListWidget::itemChanged, lista, [lista, campo] { *campo = Valore(lista); });
}

} // namespace ListeOre
