#pragma once

#include "console/lists/testsupport/MotoreListe.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

// An engine with documents for the viewer windows: the console's engine and log, and its error reports, are the
// test's while it lasts.
struct Documenti {
    MotoreListe m;

    Documenti()
    {
        mobjVelmora = &m.engine;
        mobjLog = &m.console.log;
        GestioneErrori::setLogConsole(&m.console.log);
    }
    ~Documenti()
    {
        GestioneErrori::setLogConsole(nullptr);
        mobjLog = nullptr;
        mobjVelmora = nullptr;
    }

    // A print document whose pages each hold one line.
    ObjDocumento* Stampa(const QString& id, int pagine)
    {
        QByteArray corpo;
        for (int p = 1; p <= pagine; ++p)
            corpo += (p > 1 ? "\x0c" : "") + QByteArray("Pagina ") + QByteArray::number(p) + "\r\n";
        m.Importa(EvlStampa::Documento(id, QStringLiteral("Bolla ") + id, QStringLiteral("Ufficio"), false, corpo));
        return m.Documento(id);
    }
    // A black picture w by h saved as TIFF.
    static void Immagine(const QString& file, int w, int h)
    {
        QImage immagine(w, h, QImage::Format_RGB32);
        immagine.fill(Qt::black);
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(immagine.save(file, "TIFF"));
    }
    QString Segnaposto() const
    {
        return m.engine.PercorsoApplicazione() + QStringLiteral("/ImmaginiStandard/Immagine Caricamento Fallito.tif");
    }
    // The visible top-level windows of that class.
    template <typename Finestra>
    static QList<Finestra*> Aperte()
    {
        QList<Finestra*> aperte;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Finestra*>(w); f && f->isVisible())
                aperte << f;
        return aperte;
    }
};
