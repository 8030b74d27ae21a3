#pragma once

#include <QString>

// The weekly repair and compaction of the formats database and its mark: the week number of the last one,
// kept per user under "Rizazo Orbalis", "Velcore", "Settimana compattazione formati".
class ManutenzioneFormati {
public:
    // The stored mark, 0 to 255; 0 when missing or unreadable.
    static int LeggiSegno();
    static void ScriviSegno(int settimana);

    // Each raises a numbered error when it cannot do its work (the file in use by another, a damaged copy).
    static void Ripara(const QString& fileDatabase);
    static void Compatta(const QString& fileDatabase);
};
