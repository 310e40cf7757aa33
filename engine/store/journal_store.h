// A store that tells, outside the process, which writes it has committed: it
// wraps another store and appends to a journal file a "begin" record with a
// commit's changes just before the commit, and a "done" record just after.
// The reliability tests kill a game playing on it at random moments and check
// the save file against the journal: it must hold the state after the last
// "done" commit, or after the one begun next, and nothing in between.
//
// Records are lines of hexadecimal words (nothing a key or text holds can
// break them):  begin N COUNT, then COUNT lines  KEY TYPE VALUE  (TYPE i, f,
// s or - for a deletion; VALUE the int or float as text, the string in hex),
// then  done N  (or  waits N  when the commit could not reach the file and
// waits in memory). A deleteAll is the change "*" with type -.
// Each record is written with one write(2), so a killed process leaves whole
// records behind (the last one perhaps cut, which a reader ignores).
#pragma once

#include <memory>
#include <string>

#include "engine/store/store.h"

namespace eng {

// nullptr when the journal file cannot be opened.
std::unique_ptr<Store> makeJournalStore(std::unique_ptr<Store> inner, const std::string& journalPath);

}  // namespace eng
