#pragma once
// The game's event vocabulary. The tables that enter the classes into the
// event factory are the game's registration (game/registration).
//
// Every game event is a small data class on one of the engine's events
// (Event, EventTrigger, EventGeneric, EventTeleport,
// EventTimedSpawnerDataSet) or on another game event. What it means is
// fixed by its sender and its receiver; the class itself only has:
// - identity: the class CRC of its bare name (a few take a value the data
//   fixes), and IsClassCRC true for every ancestor up to Event, so that a
//   receiver registered for a base also gets the derived classes;
// - public fields, set to their defaults by the default constructor, and
//   the constructors and setters its senders use. Booleans are 32-bit ints
//   (0 or 1), in memory and on disc. A query is sent with defaults that
//   mean no or nothing; an unanswered query keeps them;
// - a positional record: the base's record, then the fields the class
//   says it stores, in that order. The others are run time and keep their
//   defaults in a copy made from data (a template's event is such a copy,
//   made with BinaryClone).
// CreateNewObject allocates in the event category (54). A class that owns
// a text, a list or a spline copies it with the event.
//
// The headers, one per theme: Bor_PlayerEvents.h, Bor_PlayerStateEvents.h,
// Bor_RewardEvents.h, Bor_HUDEvents.h, Bor_PageEvents.h,
// Bor_StargateEvents.h, Bor_StoneEvents.h, Bor_LevelFlowEvents.h,
// Bor_AIOrderEvents.h, Bor_CreatureEvents.h, Bor_LevelObjectEvents.h,
// Bor_BossEvents.h, Bor_ShooterEvents.h, Bor_GameManagerEvents.h,
// Bor_MurkelEvents.h, Bor_ScoreAndWorldMapEvents.h; the stims in
// Bor_GameplayStims.h.
