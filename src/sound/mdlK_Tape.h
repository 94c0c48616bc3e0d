#pragma once
// The announcement tape: the route's announcement lines ("<route>tp.csv"), read at Reset, and
// the speech component that speaks them from the console's announcement group.
//
// Neither the reader nor the speech component is in the program yet: LoadTape only tells the
// observer what it was asked to read, and no speech component is ever available.

#include <QString>

#include <functional>

// Reads the announcement file `folder` + `route` + "tp.csv". `folder` is empty or ends in "/";
// `route` is the route number without leading zeros ("12" for route 00012).
void LoadTape(const QString& folder, const QString& route);

// True once the speech component has been created. Without it the announcement group stays
// disabled.
bool SpeechAvailable();

// Lets a test watch LoadTape; nullptr removes the watcher.
void setLoadTapeObserver(std::function<void(const QString& folder, const QString& route)> observer);

// Lets a test take the part of the speech component being there or not.
void setSpeechAvailableForTest(bool available);
