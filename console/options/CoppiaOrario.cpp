/*
 * Joins two combo boxes into one time text: an index change in either, by hand or by code, runs
 * Scelta, which hands the joined text to the callback. The object is a child of the hour list and
 * is deleted with it.
 */
#include "console/options/CoppiaOrario.h"

#include <QComboBox>

CoppiaOrario::CoppiaOrario(QComboBox* ore, QComboBox* minuti, bool fine, std::function<void(const QString&)> scrivi)
    : QObject(ore), m_ore(ore), m_minuti(minuti), m_fine(fine), m_scrivi(std::move(scrivi))
{
    connect(ore, &QComboBox::currentIndexChanged, this, [this] { Scelta(false); });
    connect(minuti, &QComboBox::currentIndexChanged, this, [this] { Scelta(true); });
}

void CoppiaOrario::Scelta(bool suMinuti)
{
    if (m_fine && m_ore->currentText() == QLatin1String("24") && m_minuti->currentText() != QLatin1String("00")) {
        // the minutes' own choice stores "24.00"
        m_minuti->setCurrentIndex(0);
        // Setting index 0 has already run Scelta again and written the time, so a minute choice
        // has nothing left to write.
        if (suMinuti)
            return;
    }
    if (!m_ore->currentText().isEmpty() && !m_minuti->currentText().isEmpty())
        m_scrivi(m_ore->currentText() + QLatin1Char('.') + m_minuti->currentText());
}

void CoppiaOrario::Seleziona(const QString& orario)
{
    // Each change here passes through Scelta: from "08.15", selecting "09.30" writes "09.15" and
    // then "09.30".
    const int ora = m_ore->findText(orario.left(2), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (ora >= 0)
        m_ore->setCurrentIndex(ora);
    const int minuti = m_minuti->findText(orario.right(2), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (minuti >= 0)
        m_minuti->setCurrentIndex(minuti);
}

void CoppiaOrario::RiempiOre(QComboBox* ore, int da, int a)
{
    for (int h = da; h <= a; ++h)
        ore->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')), 0);
    // addItem on an empty list selects the first entry; -1 undoes that.
    ore->setCurrentIndex(-1);
}

void CoppiaOrario::RiempiMinuti(QComboBox* minuti)
{
    for (const char* m : {"00", "15", "30", "45"})
        minuti->addItem(QString::fromLatin1(m), 0);
    minuti->setCurrentIndex(-1);
}
