// The hero's tuning record: its stored layout row by row, a round trip with
// every row changed, the two optional shapes and the embedded records.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// One stored value of the layout: a float (angles and colour channels too),
// a 32-bit integer, an invalid identifier, an empty path, an absent shape, or
// an embedded record expanded from its own rows.
enum Kind { F, U, S, P, O, R };
// The value's meaning depends on the kind. F and U give the default, R gives the row number that
// embedded() looks up, and S, P and O ignore it, since their default is always the invalid
// identifier, the empty path or no shape. A float holds these small integers exactly, so one field
// serves all kinds.
struct Row {
    Kind kind;
    f32 value;
};

// The rows of the records held by value, in their stored order.
std::vector<Row> embedded(int row) {
    // The case labels are the row numbers of tableRows(), because an R row carries its own number
    // as its value. None of these lists holds an R itself, so expanding one level is enough.
    switch (row) {
    case 368: // dead soul
        // Eighteen values. The leading O is the state's own phantom shape, the first U its flag
        // for coming unstuck on entering, and the last U the trail flag; 15 is the sprint speed,
        // the two 1s in a row are the screen margin, and 0.5235988 is the largest tilt in radians.
        // The last test reads these same fields by name.
        return {{O, 0},   {F, 1.f}, {U, 1},    {F, 0.f},        {F, 10.f}, {F, 15.f}, {F, 0.03f}, {F, 0.5f}, {F, 100.f},
                {F, 1.f}, {F, 1.f}, {F, 0.1f}, {F, 0.5235988f}, {F, 0.f},  {F, 10.f}, {F, 0.1f},  {F, 0.4f}, {U, 0}};
    case 369: // revive
        // Four floats and nothing of variable length; the 3 is the apex height that the last test
        // checks by name.
        return {{F, 1.f}, {F, 2.f}, {F, 3.f}, {F, 2.f}};
    case 413: // heart shield
        // Ten values. The identifiers and the path come first, and five floats 1, 0, 1, 0, 1 come
        // last, the same ending as in the gauges and the swarm repeller.
        return {{S, 0}, {P, 0}, {S, 0}, {F, 0.f}, {F, 0.f}, {F, 1.f}, {F, 0.f}, {F, 1.f}, {F, 0.f}, {F, 1.f}};
    case 414:
    case 415: // super-punch gauges
        // One list serves both gauges, since their records have the same layout and defaults. The
        // single U among its eighteen values is the count of fade particles, 3 by default.
        return {{S, 0},   {S, 0},   {S, 0},   {P, 0}, {F, 0.f}, {F, 0.f}, {F, 0.f}, {F, 0.f}, {F, 0.f},
                {F, 0.f}, {F, 0.f}, {F, 0.f}, {U, 3}, {F, 1.f}, {F, 0.f}, {F, 1.f}, {F, 0.f}, {F, 1.f}};
    case 416: // swarm repeller
        // Nine values, and the last ones of the whole record: a value lost anywhere before them
        // shows up as bytes missing at this end.
        return {{S, 0}, {P, 0}, {F, 0.f}, {F, 0.f}, {F, 1.f}, {F, 0.f}, {F, 1.f}, {F, 0.f}, {F, 1.f}};
    }
    // A number without a case adds no values. The expected bytes would then come out shorter than
    // the record's, so an R row without a list here fails the comparison of the defaults.
    return {};
}

// The 416 rows after the basic part, with their defaults. Vectors are x
// then y; colours are stored blue, green, red, alpha.
std::vector<Row> tableRows() {
    // The number after a row counts rows and not stored values. Twelve rows are pairs, six are
    // groups of four and six are embedded records with 77 values between them, so the 416 rows
    // give 517 values. A new field needs its row at the same place as in the record; if the rows
    // are renumbered, the R values and the labels in embedded() must change together.
    const Row table[] = {
        {F, 1.8f},                                         // 1
        {F, 15.0f},                                        // 2
        {F, 500.0f},                                       // 3
        {F, 400.0f},                                       // 4
        {F, 0.132f},                                       // 5
        {F, 5.0f},                                         // 6
        {F, 40.0f},                                        // 7
        {F, 5.0f},                                         // 8
        {F, 0.5f},                                         // 9
        {F, 0.5f},                                         // 10
        {F, 0.04f},                                        // 11
        {F, 0.4f},                                         // 12
        {F, 5.0f},                                         // 13
        {F, 2.0f},                                         // 14
        {F, 1.0f},                                         // 15
        {F, 1.2f},                                         // 16
        {F, 0.5f},                                         // 17
        {F, 600.0f},                                       // 18
        {F, 8.0f},                                         // 19
        {F, 10.0f},                                        // 20
        {F, 4.0f},                                         // 21
        {F, 10.0f},                                        // 22
        {F, 10.0f},                                        // 23
        {F, 1.0f},                                         // 24
        {F, 5.0f},                                         // 25
        {F, 3.0f},                                         // 26
        {F, 3.0f},                                         // 27
        {F, 10.0f},                                        // 28
        {F, 2.0f},                                         // 29
        {F, 20.0f},                                        // 30
        {F, 5.0f},                                         // 31
        {F, 100.0f},                                       // 32
        {F, 60.0f},                                        // 33
        {F, 0.3f},                                         // 34
        {F, 2.0f},                                         // 35
        {F, 0.5f},                                         // 36
        {F, 1.0f},                                         // 37
        {F, 50.0f},                                        // 38
        {F, 10.0f},                                        // 39
        {F, 2.0f},                                         // 40
        {F, 0.5f},                                         // 41
        {F, 1.57f},                                        // 42
        {F, 40.0f},                                        // 43
        {F, 20.0f},                                        // 44
        {F, 0.35f},                                        // 45
        {F, 4.0f},                                         // 46
        {F, 0.0f},                                         // 47
        {F, 2.0f},                                         // 48
        {F, 0.4f},                                         // 49
        {F, 0.5f},                                         // 50
        {F, 10.0f},                                        // 51
        {F, 0.3f},                                         // 52
        {F, 0.9f},                                         // 53
        {F, 0.5f},                                         // 54
        {F, 0.0f},                                         // 55
        {F, 1.0f},                                         // 56
        {F, 0.5f},                                         // 57
        {F, 0.2f},                                         // 58
        {F, 0.2f},                                         // 59
        {F, 0.05f},                                        // 60
        {F, 5.0f},                                         // 61
        {F, 0.2f},                                         // 62
        {F, 0.5f},                                         // 63
        {F, 0.2f},                                         // 64
        {F, 600.0f},                                       // 65
        {F, 2.0f},                                         // 66
        {F, 1.2f},                                         // 67
        {F, 1.2f},                                         // 68
        {F, 0.0f},                                         // 69
        {F, 1.2f},                                         // 70
        {F, 1.2f},                                         // 71
        {F, 0.0f},                                         // 72
        {F, 1.2f},                                         // 73
        {F, 1.2f},                                         // 74
        {F, 0.0f},                                         // 75
        {F, 1.0f},                                         // 76
        {F, 1.0f},                                         // 77
        {F, 0.0f},                                         // 78
        {F, 1.0f},                                         // 79
        {F, 1.0f},                                         // 80
        {F, 0.0f},                                         // 81
        {F, 1.5f},                                         // 82
        {F, 1.5f},                                         // 83
        {F, 0.0f},                                         // 84
        {F, 0.5f},                                         // 85
        {F, 0.5f},                                         // 86
        {F, 0.0f},                                         // 87
        {F, 1.0f},                                         // 88
        {F, 1.0f},                                         // 89
        {F, 250.0f},                                       // 90
        {F, 0.05f},                                        // 91
        {F, 10.0f},                                        // 92
        {F, 0.0f},                                         // 93
        {F, 8.0f},                                         // 94
        {F, 0.25f},                                        // 95
        {F, 0.5f},                                         // 96
        {F, 5.43f},                                        // 97
        {F, 0.75f},                                        // 98
        {F, 10.0f},                                        // 99
        {F, 4.0f},                                         // 100
        {F, 0.785398f},                                    // 101
        {F, 1.309f},                                       // 102
        {F, 1.0f},                                         // 103
        {F, 0.0f},                                         // 104
        {F, 0.2f},                                         // 105
        {F, 0.785398f},                                    // 106
        {F, 0.32f},                                        // 107
        {F, 3.0f},                                         // 108
        {F, 0.3f},       {F, 0.2f},                        // 109
        {F, 0.3f},       {F, 0.9f},                        // 110
        {F, 0.5f},                                         // 111
        {F, 0.5f},       {F, 1.5f},                        // 112
        {F, 0.2f},       {F, 0.6f},                        // 113
        {F, 0.2f},       {F, 0.8f},                        // 114
        {F, 0.3f},       {F, 1.0f},                        // 115
        {F, 3.0f},                                         // 116
        {F, 0.25f},                                        // 117
        {F, 100.0f},                                       // 118
        {F, 0.1f},                                         // 119
        {F, 3.0f},                                         // 120
        {F, 2.0f},                                         // 121
        {F, 20.0f},                                        // 122
        {F, 0.785398f},                                    // 123
        {F, 0.2f},                                         // 124
        {F, 0.785398f},                                    // 125
        {F, 1.0f},       {F, 0.85f},                       // 126
        {F, 0.2f},                                         // 127
        {F, 10.0f},                                        // 128
        {F, 4.0f},                                         // 129
        {F, 0.5f},                                         // 130
        {F, 0.1f},                                         // 131
        {F, 0.5f},                                         // 132
        {F, 0.5f},                                         // 133
        {F, 0.5f},                                         // 134
        {F, 0.1f},                                         // 135
        {F, 3.0f},                                         // 136
        {F, 20.0f},                                        // 137
        {F, 0.3f},       {F, 0.3f},                        // 138
        {F, 0.3f},       {F, 0.3f},                        // 139
        {F, 0.3f},                                         // 140
        {F, 0.2f},                                         // 141
        {F, 5.0f},                                         // 142
        {F, 0.785398f},                                    // 143
        {F, 3.5f},                                         // 144
        {F, 5.5f},                                         // 145
        {F, 7.5f},                                         // 146
        {F, 3.5f},                                         // 147
        {F, 5.5f},                                         // 148
        {F, 7.5f},                                         // 149
        {F, 2.5f},                                         // 150
        {F, 4.5f},                                         // 151
        {F, 6.5f},                                         // 152
        {F, 3.5f},                                         // 153
        {F, 5.5f},                                         // 154
        {F, 7.5f},                                         // 155
        {F, 5.0f},                                         // 156
        {F, 10.0f},                                        // 157
        {F, 1.0f},                                         // 158
        {F, 0.5f},                                         // 159
        {F, 0.5f},                                         // 160
        {F, 0.5f},                                         // 161
        {F, 0.5f},                                         // 162
        {F, 0.5f},                                         // 163
        {F, 0.5f},                                         // 164
        {F, 0.5f},                                         // 165
        {F, 0.5f},                                         // 166
        {F, 0.5f},                                         // 167
        {F, 10.0f},                                        // 168
        {F, 0.15f},                                        // 169
        {F, 0.2f},                                         // 170
        {F, 5.0f},                                         // 171
        {F, 5.0f},                                         // 172
        {F, 0.3f},                                         // 173
        {F, 0.85f},                                        // 174
        {F, 20.0f},                                        // 175
        {F, 1.0f},                                         // 176
        {F, 20.0f},                                        // 177
        {F, 0.85f},                                        // 178
        {F, 24.0f},                                        // 179
        {F, 0.08f},      {F, 0.36f},                       // 180
        {F, 2.0f},                                         // 181
        {F, 40.0f},                                        // 182
        {F, 20.0f},                                        // 183
        {F, 10.0f},                                        // 184
        {F, 15.0f},                                        // 185
        {F, 4.0f},                                         // 186
        {F, 5.0f},                                         // 187
        {F, 1.5f},                                         // 188
        {F, 8.0f},                                         // 189
        {F, 12.0f},                                        // 190
        {F, 0.5f},                                         // 191
        {F, 40.0f},                                        // 192
        {F, 0.5f},                                         // 193
        {F, 0.5f},                                         // 194
        {F, 40.0f},                                        // 195
        {F, 10.0f},                                        // 196
        {F, 200.0f},                                       // 197
        {F, 500.0f},                                       // 198
        {F, 6.26573f},                                     // 199
        {F, 1.16f},                                        // 200
        {F, 10.0f},      {F, 10.0f},                       // 201
        {F, 0.2f},       {F, 0.2f},                        // 202
        {F, 200.0f},                                       // 203
        {F, 400.0f},                                       // 204
        {F, 600.0f},                                       // 205
        {F, 0.3f},                                         // 206
        {F, 0.2f},                                         // 207
        {F, 0.1f},                                         // 208
        {F, 400.0f},                                       // 209
        {F, 800.0f},                                       // 210
        {F, 1200.0f},                                      // 211
        {F, 0.5f},                                         // 212
        {F, 0.3f},                                         // 213
        {F, 0.2f},                                         // 214
        {F, 5000.0f},                                      // 215
        {F, 5000.0f},                                      // 216
        {F, 5000.0f},                                      // 217
        {F, 400.0f},                                       // 218
        {F, 500.0f},                                       // 219
        {F, 600.0f},                                       // 220
        {F, 400.0f},                                       // 221
        {F, 500.0f},                                       // 222
        {F, 600.0f},                                       // 223
        {F, 0.3f},                                         // 224
        {F, 0.3f},                                         // 225
        {F, 0.2f},                                         // 226
        {F, 0.5f},                                         // 227
        {F, 0.4f},                                         // 228
        {F, 0.3f},                                         // 229
        {F, 0.8f},                                         // 230
        {F, 0.1f},                                         // 231
        {F, 4.0f},                                         // 232
        {U, 1},                                            // 233
        {F, 3.0f},                                         // 234
        {F, 0.1f},                                         // 235
        {F, 1.0f},                                         // 236
        {F, 0.3f},                                         // 237
        {F, 0.1f},                                         // 238
        {F, 4.0f},                                         // 239
        {F, 3.0f},                                         // 240
        {U, 1},                                            // 241
        {U, 2},                                            // 242
        {U, 7},                                            // 243
        {U, 4},                                            // 244
        {F, 0.1f},                                         // 245
        {F, 3.0f},                                         // 246
        {F, 1.0f},                                         // 247
        {F, 1.0f},                                         // 248
        {F, 0.5f},                                         // 249
        {F, 3.0f},                                         // 250
        {F, 2.0f},                                         // 251
        {F, 2.0f},                                         // 252
        {F, 0.5f},                                         // 253
        {F, 200.0f},                                       // 254
        {F, 0.1f},                                         // 255
        {U, 1},                                            // 256
        {U, 2},                                            // 257
        {U, 1},                                            // 258
        {U, 1},                                            // 259
        {U, 1},                                            // 260
        {U, 1},                                            // 261
        {U, 1},                                            // 262
        {U, 0},                                            // 263
        {F, 0.25f},                                        // 264
        {F, 0.33f},                                        // 265
        {F, 1.0f},                                         // 266
        {U, 0},                                            // 267
        {U, 0},                                            // 268
        {U, 0},                                            // 269
        {U, 0},                                            // 270
        {U, 1},                                            // 271
        {U, 2},                                            // 272
        {F, 0.2f},                                         // 273
        {F, 0.25f},                                        // 274
        {F, 0.15f},                                        // 275
        {F, 4.0f},                                         // 276
        {F, 2.0f},                                         // 277
        {F, 1800.0f},                                      // 278
        {F, 1.5f},                                         // 279
        {F, 12.0f},                                        // 280
        {F, 0.3f},                                         // 281
        {F, 6.0f},                                         // 282
        {F, 0.4f},                                         // 283
        {F, 10.0f},                                        // 284
        {F, 1.0f},                                         // 285
        {F, 0.5f},                                         // 286
        {F, 1.0f},                                         // 287
        {F, 0.1f},                                         // 288
        {F, 0.1f},                                         // 289
        {F, 0.7f},                                         // 290
        {F, 0.8f},                                         // 291
        {F, 0.3f},                                         // 292
        {F, 10.0f},                                        // 293
        {F, 1.0f},                                         // 294
        {F, 9.0f},                                         // 295
        {F, 0.2f},                                         // 296
        {F, 0.1f},                                         // 297
        {F, 0.4f},                                         // 298
        {F, 0.4f},                                         // 299
        {F, 0.4f},                                         // 300
        {F, 0.5f},                                         // 301
        {F, 0.2f},                                         // 302
        {F, 600.0f},                                       // 303
        {F, 600.0f},                                       // 304
        {F, 800.0f},                                       // 305
        {F, 1.0f},                                         // 306
        {F, 0.1f},                                         // 307
        {F, 2.0f},                                         // 308
        {F, 0.2f},                                         // 309
        {F, 0.5f},                                         // 310
        {F, 0.1f},                                         // 311
        {F, 0.3f},                                         // 312
        {S, 0},                                            // 313
        {F, 0.5f},                                         // 314
        {F, 0.66f},                                        // 315
        {F, 0.16f},                                        // 316
        {F, 1.0f},                                         // 317
        {F, 0.2f},                                         // 318
        {F, 0.1f},                                         // 319
        {F, 4.0f},                                         // 320
        {F, 1.0f},                                         // 321
        {F, 5.0f},                                         // 322
        {F, 6.28319f},                                     // 323
        {F, 12.5664f},                                     // 324
        {F, 0.2f},                                         // 325
        {F, 1.0f},                                         // 326
        {F, 0.3f},                                         // 327
        {F, 250.0f},                                       // 328
        {F, 0.36f},                                        // 329
        {F, 1.0f},                                         // 330
        {F, 1.9635f},                                      // 331
        {F, 100.0f},                                       // 332
        {F, 0.5f},                                         // 333
        {F, 0.3f},                                         // 334
        {F, 10.0f},                                        // 335
        {F, 0.2f},                                         // 336
        {F, 0.2f},                                         // 337
        {F, 0.05f},                                        // 338
        {F, 4.0f},                                         // 339
        {F, 1.0f},                                         // 340
        {F, 0.25f},                                        // 341
        {F, 0.1f},                                         // 342
        {F, 3.0f},                                         // 343
        {F, 8.0f},                                         // 344
        {F, 1.0f},                                         // 345
        {F, 1.0f},                                         // 346
        {F, 3.0f},                                         // 347
        {F, 1.2f},                                         // 348
        {F, 0.8f},                                         // 349
        {F, 100.0f},                                       // 350
        {P, 0},                                            // 351
        {P, 0},                                            // 352
        {F, 1.0f},       {F, 0.0f},  {F, 0.0f}, {F, 1.0f}, // 353
        {F, 0.0f},       {F, 1.0f},  {F, 1.0f}, {F, 1.0f}, // 354
        {F, 0.0f},       {F, 1.0f},  {F, 1.0f}, {F, 1.0f}, // 355
        {F, 1.0f},       {F, 1.0f},  {F, 1.0f}, {F, 1.0f}, // 356
        {F, 1.5f},                                         // 357
        {O, 0},                                            // 358
        {O, 0},                                            // 359
        {F, 1.0f},                                         // 360
        {F, 0.2f},                                         // 361
        {F, 1.0f},                                         // 362
        {F, 0.2f},                                         // 363
        {F, 0.5f},                                         // 364
        {U, 0},                                            // 365
        {F, 0.6f},                                         // 366
        {S, 0},                                            // 367
        {R, 368},                                          // 368
        {R, 369},                                          // 369
        {F, 1.0f},                                         // 370
        {F, 0.75f},                                        // 371
        {F, 0.35f},                                        // 372
        {F, 1.0f},                                         // 373
        {F, 0.5f},                                         // 374
        {F, 0.5f},                                         // 375
        {F, 0.5f},                                         // 376
        {F, 0.785398f},                                    // 377
        {F, 1.0f},                                         // 378
        {F, 1.5f},                                         // 379
        {F, 0.0f},                                         // 380
        {F, 3.0f},                                         // 381
        {F, -0.785398f},                                   // 382
        {F, 0.785398f},                                    // 383
        {F, 1.0f},                                         // 384
        {F, 1.5f},                                         // 385
        {F, 0.349066f},                                    // 386
        {F, 0.1f},                                         // 387
        {F, 0.1f},                                         // 388
        {P, 0},                                            // 389
        {F, 0.0f},       {F, 0.0f},  {F, 0.0f}, {F, 0.0f}, // 390
        {F, 0.1f},                                         // 391
        {F, 0.0f},       {F, 0.0f},  {F, 0.0f}, {F, 0.0f}, // 392
        {U, 1},                                            // 393
        {F, 15.0f},                                        // 394
        {F, 15.0f},                                        // 395
        {F, 0.0f},                                         // 396
        {F, 10.0f},                                        // 397
        {F, 1.0f},                                         // 398
        {F, 5.0f},                                         // 399
        {F, 800.0f},                                       // 400
        {F, 1.0f},                                         // 401
        {F, 2.0f},                                         // 402
        {F, 2.0f},                                         // 403
        {F, 30.0f},                                        // 404
        {F, 10.0f},                                        // 405
        {F, 1.0f},                                         // 406
        {F, 6.0f},                                         // 407
        {F, 1.0f},                                         // 408
        {F, 1.0f},                                         // 409
        {F, 1.0f},                                         // 410
        {P, 0},                                            // 411
        {F, 30.0f},                                        // 412
        {R, 413},                                          // 413
        {R, 414},                                          // 414
        {R, 415},                                          // 415
        {R, 416},                                          // 416
    };
    std::vector<Row> rows;
    for (const Row& row : table) {
        // An embedded record takes the place of its R row, so the order stays that of the archive.
        // Row 368 becomes eighteen values here: 391 values come before it, and the dead soul's
        // shape is therefore value 392.
        if (row.kind == R) {
            const std::vector<Row> inner = embedded(int(row.value));
            rows.insert(rows.end(), inner.begin(), inner.end());
        } else {
            rows.push_back(row);
        }
    }
    // Holds no R any more, so each entry that bytesOf() counts is one stored value.
    return rows;
}

void putPath(Bytes& out, const Path& path) {
    // The path writes itself into an archive of its own, so the expected bytes follow the path's
    // real stored form and the table need not know it.
    ArchiveMemory archive;
    // serialize() is not const, hence the cast. Here it fills the fresh archive from the path, so
    // the caller's path keeps its value.
    const_cast<Path&>(path).serialize(archive);
    const Bytes bytes = testsupport::bytesOf(archive);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The rows as stored; changed gives each row a value of its own instead of
// its default (a circle for a shape, a path, an identifier).
Bytes bytesOf(const std::vector<Row>& rows, bool changed) {
    Bytes out;
    // Counts stored values from 1, not table rows. The two part at the first pair: row 109
    // supplies values 109 and 110, so row 110 begins at 111.
    u32 i = 0;
    for (const Row& row : rows) {
        // Moves on for every entry, whatever its kind, so each value's position is unique in the
        // list.
        ++i;
        switch (row.kind) {
        case F:
            // Adding the position makes neighbours with equal defaults differ. Rows 9 and 10 are
            // both 0.5 and become 1.09 and 1.10, so a value that came back from its neighbour's
            // place would be seen. The constant 0.5 keeps a changed value clearly away from its
            // default even at position 1.
            testsupport::putBEF32(out, changed ? row.value + 0.5f + f32(i) * 0.01f : row.value);
            break;
        case U:
            // Integers that serve as flags or small choices get large values too: row 233 is value
            // 245, and its default of 1 becomes 246. The round trip therefore also shows that the
            // reader keeps the number as stored instead of reducing it to 0 or 1.
            testsupport::putBE32(out, u32(row.value) + (changed ? i : 0u));
            break;
        case S:
            // Identifiers are stored as plain 32-bit words. The changed ones are plain numbers and
            // not computed from a name: row 313 is value 325 and becomes 0x1145.
            testsupport::putBE32(out, changed ? 0x1000u + i : StringID::InvalidId);
            break;
        case P:
            // Each path row gets the same text, the one that the round trip later compares with
            // m_trailActorPath.
            putPath(out, changed ? Path("hero/drop.act") : Path());
            break;
        case O:
            // A shape is stored as the CRC of its class followed by that class's own fields. With
            // no shape the word is the invalid identifier and nothing follows, which is why the
            // radius below is written only for a changed row.
            testsupport::putBE32(out, changed ? PhysShapeCircle::GetClassCRCStatic() : StringID::InvalidId);
            // Radii are told apart by position as well: rows 358 and 359 are values 382 and 383
            // and get 4.07 and 4.08.
            if (changed)
                testsupport::putBEF32(out, 0.25f + f32(i) * 0.01f);
            break;
        // Writes nothing: tableRows() has already replaced the R rows by their values. With this
        // case the switch names all six kinds.
        case R:
            break;
        }
    }
    return out;
}

// The basic part with its defaults: no phantom shape, factions 1 and 1, no
// drop slot, an empty drop actor path.
Bytes basicPart() { return bytesOf({{O, 0}, {U, 1}, {U, 1}, {U, 0}, {P, 0}}, false); }

// The basic part keeps its defaults even in front of changed rows. The round trip thus varies only
// the hero's own rows, while the bytes still have to begin as the base class stores them.
Bytes withBasicPart(const Bytes& rows) {
    Bytes out = basicPart();
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

class PlayerTemplateTest : public ::testing::Test {
protected:
    PhysWorld m_world; // its shape factory reads the shapes
};

TEST_F(PlayerTemplateTest, TheDefaultsAreStoredRowByRowAsTheTable) {
    Bor_PlayerControllerComponent_Template tpl;
    // One comparison covers the order, width and default of all stored values at once. A field
    // added to the record or dropped from it changes the length of the bytes, so the table has to
    // change with it.
    EXPECT_EQ(testsupport::writeRecord(tpl), withBasicPart(bytesOf(tableRows(), false)));
    EXPECT_EQ(tpl.m_bounceJumpBoostTime, 0.1f);
    // The record must answer to its base classes by CRC, from the basic controller's template up
    // to the template of a plain actor component.
    EXPECT_TRUE(tpl.IsClassCRC(Bor_BasicPlayerControllerComponent_Template::GetClassCRCStatic()));
    EXPECT_TRUE(tpl.IsClassCRC(PlayerControllerComponent_Template::GetClassCRCStatic()));
    EXPECT_TRUE(tpl.IsClassCRC(TemplateActorComponent::GetClassCRCStatic()));
    // The class CRC is the CRC of the class name spelled exactly so; a renamed class would get
    // another identity.
    EXPECT_EQ(Bor_PlayerControllerComponent_Template::GetClassCRCStatic(),
              StrToCRC("Bor_PlayerControllerComponent_Template"));
    // createComponent() hands over a new object that belongs to the caller. No actor takes it
    // here, so the unique_ptr deletes it.
    std::unique_ptr<ActorComponent> component(tpl.createComponent());
    EXPECT_NE(DynamicCast<Bor_PlayerControllerComponent>(component.get()), nullptr);
    // The template also names the class it makes without making one; the two answers have to
    // agree.
    EXPECT_EQ(tpl.getComponentClassCRC(), Bor_PlayerControllerComponent::GetClassCRCStatic());
}

TEST_F(PlayerTemplateTest, EveryRowChangedComesBackInItsPlace) {
    // Built from the table and not by changing a template, so the layout expected here does not
    // come from the record's own code.
    const Bytes changed = withBasicPart(bytesOf(tableRows(), true));
    Bor_PlayerControllerComponent_Template tpl;
    const testsupport::ReadResult result = testsupport::readRecord(tpl, changed);
    // After a failed read the record may be filled only in part, and the checks below would just
    // report follow-up errors.
    ASSERT_FALSE(result.failed);
    // Nothing may be left over: with the same bytes written back below, this shows that the reader
    // took exactly the basic part and the 517 values.
    EXPECT_EQ(result.left, 0u);
    // The record is written again and compared with the input, so a value that is read but not
    // stored, or stored but not read, is found for every row, including those whose field no line
    // below names.
    EXPECT_EQ(testsupport::writeRecord(tpl), changed);

    // The first row, and the defaults around the colours and the plain
    // float of the move cursor's lower angle.
    Bor_PlayerControllerComponent_Template defaults;
    EXPECT_EQ(defaults.m_characterHeight, 1.8f);
    // Value 1 of the list, so 1.8 + 0.5 + 1 times 0.01, about 2.31. The terms are added in the
    // same order as in bytesOf(), which lets the floats be compared for exact equality.
    EXPECT_EQ(tpl.m_characterHeight, 1.8f + 0.5f + 0.01f);
    // Colours are stored blue first while Color takes red first. Rows 354 and 355 store 0, 1, 1,
    // 1, which is blue 0 with green, red and alpha 1: yellow.
    const Color yellow(1.f, 1.f, 0.f, 1.f);
    EXPECT_EQ(defaults.m_fxColorB, yellow);
    EXPECT_EQ(defaults.m_fxColorC, yellow);
    // Row 353 stores 1, 0, 0, 1, and the leading 1 is blue. Taken as red first it would give red
    // instead, so this line pins the channel order; the white in the next line could not.
    EXPECT_EQ(defaults.m_fxColorA, Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(defaults.m_fxColorD, Color(1.f, 1.f, 1.f, 1.f));
    // Row 382 is the one negative default in the table. It is value 426 of the list, so the
    // changed record holds -0.785398 + 0.5 + 4.26, about 3.97.
    EXPECT_EQ(defaults.m_moveCursorAngleMin, -0.785398f);
    // Two separate pairs with the same default. Their changes depend on position, rows 138 and 139
    // being values 145 to 148, and so keep them apart in the round trip.
    EXPECT_EQ(defaults.m_airHitSpeedMultiplier, Vec2d(0.3f, 0.3f));
    EXPECT_EQ(defaults.m_airHitSpeedMultiplierReduced, Vec2d(0.3f, 0.3f));
    EXPECT_NE(tpl.m_moveCursorAngleMin, defaults.m_moveCursorAngleMin);
    // A field of the last embedded record, so the changed values have arrived right up to the end
    // of the layout and not just in the hero's own rows.
    EXPECT_NE(tpl.m_swarmRepeller.m_followMaxBlend, defaults.m_swarmRepeller.m_followMaxBlend);
    EXPECT_TRUE(tpl.m_trailActorPath == Path("hero/drop.act"));
    // Three shapes changed from none to a circle: the hero's two in rows 358 and 359 and the one
    // inside the dead soul's record. The read made each of them itself, since tpl started without.
    // DynamicCast gives null for another class, so this checks class and presence together.
    ASSERT_NE(DynamicCast<PhysShapeCircle>(tpl.m_crouchPhantomShape), nullptr);
    ASSERT_NE(DynamicCast<PhysShapeCircle>(tpl.m_swimPhantomShape), nullptr);
    ASSERT_NE(DynamicCast<PhysShapeCircle>(tpl.m_deadSoulState.m_phantomShape), nullptr);
}

TEST_F(PlayerTemplateTest, TheOptionalShapesAreMadeRefreshedReplacedOrRefused) {
    Bor_PlayerControllerComponent_Template written;
    // Only this shape is set; the swim shape stays null, so one written record covers both a
    // present and an absent shape.
    written.m_crouchPhantomShape = new PhysShapeCircle(0.4f);
    // This one object is read into three times. What the earlier read left in it is part of each
    // later check: a shape to refresh, then one to remove.
    Bor_PlayerControllerComponent_Template read;
    ASSERT_FALSE(testsupport::readRecord(read, testsupport::writeRecord(written)).failed);
    auto* circle = DynamicCast<PhysShapeCircle>(read.m_crouchPhantomShape);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getRadius(), 0.4f);
    EXPECT_EQ(read.m_swimPhantomShape, nullptr);

    // The same class again: the same object, its fields refreshed.
    static_cast<PhysShapeCircle*>(written.m_crouchPhantomShape)->setRadius(0.7f);
    // The bytes again name the circle's class, so the reader keeps the object it has and reads 0.7
    // over the 0.4.
    ASSERT_FALSE(testsupport::readRecord(read, testsupport::writeRecord(written)).failed);
    // The address is the point here: anything that took the pointer after the first read still
    // holds a live shape.
    EXPECT_EQ(read.m_crouchPhantomShape, circle);
    EXPECT_EQ(circle->getRadius(), 0.7f);

    // Another class replaces it; none removes it.
    delete written.m_crouchPhantomShape;
    // Has to be cleared after the delete, because the next writeRecord() goes through this
    // pointer; null makes it store the absent shape.
    written.m_crouchPhantomShape = nullptr;
    auto* box = new PhysShapePolygon();
    // A square of side 2 around the origin, its corners counter-clockwise.
    const Vec2d points[] = {Vec2d(-1.f, -1.f), Vec2d(1.f, -1.f), Vec2d(1.f, 1.f), Vec2d(-1.f, 1.f)};
    box->setPoints(points, 4);
    // The polygon goes into the swim slot, which is still empty in read, while the crouch slot
    // goes from the circle to none. A single read thus has to create a shape in one slot and
    // remove one in the other.
    written.m_swimPhantomShape = box;
    ASSERT_FALSE(testsupport::readRecord(read, testsupport::writeRecord(written)).failed);
    // The circle has been taken off the record, so the local pointer circle is not used from here
    // on.
    EXPECT_EQ(read.m_crouchPhantomShape, nullptr);
    auto* polygon = DynamicCast<PhysShapePolygon>(read.m_swimPhantomShape);
    ASSERT_NE(polygon, nullptr);
    // Four points in, four back: the class word alone is not enough, the polygon's own fields have
    // to be read as well.
    EXPECT_EQ(polygon->getVertex().size(), 4u);

    // A class the shape factory does not make fails the read with its CRC
    // instead of misreading every later row.
    Bor_PlayerControllerComponent_Template layout;
    // Only this slot gets a circle, so the circle's class word stands for it in the bytes and the
    // search below does not stop at another shape.
    layout.m_crouchPhantomShape = new PhysShapeCircle(0.5f);
    Bytes marked = testsupport::writeRecord(layout);
    // Find the circle's class word and replace it with an unknown class.
    const u32 circleCrc = PhysShapeCircle::GetClassCRCStatic();
    // Searches byte by byte, since the basic part with its path and many rows stand in front and
    // the test does not fix their stored length. The bound keeps the four bytes read at each step
    // inside the buffer.
    size_t at = 0;
    for (; at + 4 <= marked.size(); ++at)
        if (testsupport::be32At(marked, at) == circleCrc)
            break;
    // If the word is missing, the loop ends with at + 4 one past the size, and the ASSERT stops
    // the test before the writes below. When it is found, the radius and the later rows follow it,
    // so the strict comparison holds.
    ASSERT_LT(at + 4, marked.size());
    // Overwritten from the highest byte down, because the words are stored big-endian: 12 34 56 78
    // is read back as 0x12345678, the detail expected below. The length stays the same, so only
    // the class is wrong.
    marked[at] = 0x12;
    marked[at + 1] = 0x34;
    marked[at + 2] = 0x56;
    marked[at + 3] = 0x78;
    ArchiveMemory archive(marked.data(), u32(marked.size()));
    // Uses the serializer directly in place of readRecord(), since the test needs the cause and
    // the detail of the failure, which the serializer keeps after the call.
    CSerializerObjectBinary s(&archive);
    Bor_PlayerControllerComponent_Template bad;
    bad.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::UnknownClass);
    // The detail is the class word that could not be made. How many bytes its fields take is
    // unknown without the class, so the reader has no way to skip to the next row and has to stop.
    EXPECT_EQ(s.getReadFailure().detail, 0x12345678u);
    // A failed shape leaves the pointer null, not half made.
    EXPECT_EQ(bad.m_crouchPhantomShape, nullptr);
}

TEST_F(PlayerTemplateTest, TheEmbeddedRecordsStartWithTheirDefaults) {
    // Const and never read into: whatever is seen here comes from the constructors alone, where
    // the first test sees the same values only as bytes.
    const Bor_PlayerControllerComponent_Template tpl;
    const StateDeadSoul_Template& soul = tpl.m_deadSoulState;
    EXPECT_EQ(soul.m_phantomShape, nullptr);
    EXPECT_EQ(soul.m_unstickOnEnter, 1);
    // The sixth value of the dead soul's list, after the shape, the flag and three other floats.
    EXPECT_EQ(soul.m_sprintSpeed, 15.f);
    EXPECT_EQ(soul.m_screenMargin, Vec2d(1.f, 1.f));
    // Kept as an angle type in the record and stored in radians, so the number here is the same as
    // in the list.
    EXPECT_EQ(soul.m_maxTilt.ToRadians(), 0.5235988f);
    EXPECT_EQ(soul.m_useTrail, 0);
    EXPECT_EQ(tpl.m_reviveState.m_apexHeight, 3.f);
    // An S row of the heart shield's list starts as the invalid identifier, which the record
    // reports through isValid(); for its P row the counterpart is an empty path.
    EXPECT_FALSE(tpl.m_heartShield.m_powerUpId.isValid());
    EXPECT_TRUE(tpl.m_heartShield.m_heartActorPath.isEmpty());
    // The one integer of the gauge's list. The next line takes its field from gauge B, so both
    // records get checked.
    EXPECT_EQ(tpl.m_superPunchGaugeA.m_fadeParticleCount, 3u);
    EXPECT_EQ(tpl.m_superPunchGaugeB.m_followMaxSpeed, 1.f);
    EXPECT_EQ(tpl.m_swarmRepeller.m_followSpeedBlend, 1.f);
    EXPECT_EQ(tpl.m_screenMarginA.m_left, 0.f);
    EXPECT_EQ(tpl.m_swimStanceMode, 1);
}

} // namespace
