/*
 * Keeps the fax data of one document in order: the link to its owner, the transmission class for
 * the coming attempt, the cover notes and the sending window. The owner is reached through a
 * shared CContainer and looked up again at each use, so setContainer_ObjDocumento must run before
 * anything that needs the document or its fax engine. Without an owner the setters still store
 * their value, and the lookups give null or an empty string.
 */
#include "engine/channels/CDatiFaxModem.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/ObjFaxModemFinder.h"
#include "engine/channels/MotoreFax.h"
#include "engine/channels/StradaFax.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"

#include <QFileInfo>
#include <QRegularExpression>

ObjDocumento* CDatiFaxModem::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

void CDatiFaxModem::setPagineInviate(qint32 valore)
{
    m_pagineInviate = valore;
    // A new page count marks the owning document as modified; a detached object just keeps the
    // number.
    if (ObjDocumento* documento = Container_ObjDocumento())
        documento->Modificato();
}

void CDatiFaxModem::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

std::shared_ptr<MotoreFax> CDatiFaxModem::Motore() const
{
    const ObjDocumento* documento = Container_ObjDocumento();
    return documento ? MotoreFaxDi(*documento) : nullptr;
}

void CDatiFaxModem::setProssimoTentativoInvio(const VbDate& valore)
{
    m_prossimoTentativoInvio = valore;
    const std::shared_ptr<MotoreFax> motore = Motore();
    ObjFaxModem* modem = motore ? motore->Strada().FaxModemCorrente() : nullptr;
    ObjFaxModemFinder* finder = modem ? &modem->FaxModemFinder() : nullptr;
    // Both steps run in one call. From 0, a finder that answers 1 and has Class20 leaves 3 after
    // the first call, and 1 after the second if Class1 is non-zero. Without a modem the class
    // stays as it was.
    if (m_classeTrasmissione == 0)
        m_classeTrasmissione = finder ? finder->ClasseSeleziota() : 0;
    // The else matters: with two separate tests a class just turned to 3 would go back to 1 in the
    // same call.
    if (m_classeTrasmissione == 1 && finder && finder->Class20() != 0)
        m_classeTrasmissione = 3;
    else if (m_classeTrasmissione == 3 && finder && finder->Class1() != 0)
        m_classeTrasmissione = 1;
}

CNumeroFax* CDatiFaxModem::NumeroFax()
{
    // Built at the first request with the owner known at that moment; later calls return the same
    // object, which stays owned here.
    if (!m_numeroFax) {
        m_numeroFax = std::make_unique<CNumeroFax>();
        m_numeroFax->setContainer_ObjDocumento(Container_ObjDocumento());
    }
    return m_numeroFax.get();
}

void CDatiFaxModem::ControllaIndice(qint16 Index)
{
    // Checked before the cast to size_t, which would turn -1 into a huge subscript of the
    // ten-element array.
    if (Index < 0 || Index > 9)
        GeneraErrore(9, NomeMotore(), QStringLiteral("Indice non compreso nell'intervallo (0-9)"));
}

QString CDatiFaxModem::NotaFrontespizio(qint16 Index) const
{
    ControllaIndice(Index);
    return m_notaFrontespizio[static_cast<size_t>(Index)];
}

void CDatiFaxModem::setNotaFrontespizio(qint16 Index, const QString& valore)
{
    ControllaIndice(Index);
    m_notaFrontespizio[static_cast<size_t>(Index)] = valore;
}

std::optional<QString> CDatiFaxModem::OraFinestra(const QString& testo)
{
    // "hh.mm", as a stored document holds it, is already its own form
    const auto cifra = [&testo](qsizetype i) { return testo[i] >= u'0' && testo[i] <= u'9'; };
    // The length is tested first because the digit checks index the text directly. "24.00" fails
    // here, matches the pattern below and is then refused by the hour limit.
    if (testo.size() == 5 && cifra(0) && cifra(1) && testo[2] == u'.' && cifra(3) && cifra(4)
        && QStringView(testo).left(2).toInt() <= 23 && QStringView(testo).mid(3).toInt() <= 59)
        return testo;
    // Accepts one or two digits per part, with dot or colon: "8:5" becomes "08.05". Seconds must
    // be valid but are dropped, so "8:30:15" gives "08.30".
    static const QRegularExpression ora(QStringLiteral("^\\s*(\\d{1,2})[.:](\\d{1,2})(?:[.:](\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch trovato = ora.match(testo);
    if (!trovato.hasMatch())
        return std::nullopt;
    const int ore = trovato.captured(1).toInt();
    const int minuti = trovato.captured(2).toInt();
    const int secondi = trovato.captured(3).isEmpty() ? 0 : trovato.captured(3).toInt();
    if (ore > 23 || minuti > 59 || secondi > 59)
        return std::nullopt;
    return QStringLiteral("%1.%2").arg(ore, 2, 10, QLatin1Char('0')).arg(minuti, 2, 10, QLatin1Char('0'));
}

void CDatiFaxModem::setOraRichiestaInizioInvio(const QString& valore)
{
    // Empty text removes the limit, while unreadable text such as "25:00" leaves the earlier one
    // in place.
    if (valore.isEmpty())
        m_oraRichiestaInizioInvio.clear();
    else if (const auto ora = OraFinestra(valore))
        m_oraRichiestaInizioInvio = *ora;
}

void CDatiFaxModem::setOraRichiestaFineInvio(const QString& valore)
{
    if (valore.isEmpty())
        m_oraRichiestaFineInvio.clear();
    else if (const auto ora = OraFinestra(valore))
        m_oraRichiestaFineInvio = *ora;
}

qint32 CDatiFaxModem::DurataTrasmissione() const
{
    return static_cast<qint32>(m_oraInizioTrasmissione.secondsTo(m_oraFineTrasmissione));
}

QString CDatiFaxModem::FileRapportoTrasmissione() const
{
    const ObjDocumento* documento = Container_ObjDocumento();
    if (!documento)
        return QString();
    const QString file = documento->FileDiServizio(QStringLiteral("FileDocumenti/Rapporti Fax"),
                                                   documento->IdDocumento() + QStringLiteral(".frt"));
    // The path is given out only when the report exists as a regular file, so an empty result
    // means there is no report to open.
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}
