// Rings and mines come out of the distance: they start tiny, and can be touched once they are nearly full
// size.
#include "flight.h"

#include "art.h"
#include "common/sound_commands.h"
#include "flight_plan.h"
#include "scenery.h"

typedef struct {
    bool active;
    i16 x, y;  // of its centre
    // In a ring, high values also mark that it has been caught.
    u16 age;   // in frames
    u16 size;
} Actor;

// Actors of one kind. Each has its own chain of sprites, all with the same picture.
typedef struct {
    const Picture* picture;
    u16 count;
    Actor* actors;
} Group;

// These are also the limits on how many can be out at once, since spawn only reuses free actors.
enum { ring_count = 6, mine_count = 6, shot_count = 4, burst_count = 4 };
enum { ring_points = 100, mine_points = 50, highest_score = 999999 };
enum { ships_at_start = 3, ship_speed = 2, shot_speed = 7, reload_frames = 12, shield_frames = 120 };
enum { growing_frames = 45, solid_size = 12 };

// At the start of work RAM, where a high-score database or a cheat can find it.
__attribute__((section(".bss.first"))) Tally tally;

// The actor arrays are reached through the groups table too, so both names stand for the same
// actors.
static struct {
    Actor ship, rings[ring_count], mines[mine_count], shots[shot_count], bursts[burst_count];
    bool for_show;
    u16 plan_place;
    u16 frames_to_encounter;
    u16 reloading;
    u16 shield;
} flight;

// From the back to the front.
enum { rings, mines, shots, ship, bursts, group_count };
// The rows must stay in the order of the enum, whose values are the `kind` that picks a group. The
// ship is a group of one, so it is spawned and drawn like the rest.
static const Group groups[group_count] = {
    {&ring_picture, ring_count, flight.rings},    {&mine_picture, mine_count, flight.mines},
    {&shot_picture, shot_count, flight.shots},    {&ship_picture, 1, &flight.ship},
    {&burst_picture, burst_count, flight.bursts},
};

static i16 distance(i16 a, i16 b) {
    return a > b ? a - b : b - a;
}

static i16 clamp(i16 value, i16 low, i16 high) {
    return value < low ? low : value > high ? high : value;
}

// Only the target's size counts, so tiny rings and mines pass through things. The reaches are
// exclusive: at a reach of 12, centres 11 apart touch and 12 apart do not.
static bool touches(const Actor* target, const Actor* other, i16 reach_x, i16 reach_y) {
    return other->active && target->size >= solid_size && distance(target->x, other->x) < reach_x &&
           distance(target->y, other->y) < reach_y;
}

static void play(enum SoundCommand sound) {
    if (!flight.for_show) sound_command = sound;
}

static void score(u16 points) {
    if (flight.for_show) return;
    tally.score = tally.score + points < highest_score ? tally.score + points : highest_score;
}

// Takes the first free actor and returns false when the group has none left.
static bool spawn(u16 kind, i16 x, i16 y, u16 size) {
    for (u16 index = 0; index < groups[kind].count; ++index) {
        Actor* actor = &groups[kind].actors[index];
        if (actor->active) continue;
        actor->active = true;
        actor->x = x;
        actor->y = y;
        actor->age = 0;
        actor->size = size;
        return true;
    }
    return false;
}

// The actor is gone even if no burst is free to show it.
static void explode(Actor* actor) {
    actor->active = false;
    spawn(bursts, actor->x, actor->y, 1);
    play(sound_explosion);
}

// The ship must be inactive by now, or spawn finds no free place and leaves it where it was.
static void launch_ship(void) {
    spawn(ship, 72, 112, full_size);
    flight.shield = flight.for_show ? 0 : shield_frames;
}

static void steer_ship(u8 pad) {
    Actor* actor = &flight.ship;
    // Gives -1, 0 or 1; opposite directions cancel out.
    const i16 across = !!(pad & pad_right) - !!(pad & pad_left);
    const i16 down = !!(pad & pad_down) - !!(pad & pad_up);
    actor->x = clamp(actor->x + across * ship_speed, screen_left + 28, screen_right - 32);
    actor->y = clamp(actor->y + down * ship_speed, 32, screen_height - 24);

    if (flight.shield) --flight.shield;
    if (flight.reloading) --flight.reloading;
    // The spawn is tried last, so it happens only when a shot is due. If all four shots are in the
    // air, the reload does not start and the next frame tries again. Holding a button fires every
    // 12 frames at most.
    if ((pad & pad_buttons) && !flight.reloading && spawn(shots, actor->x + 32, actor->y + 1, full_size)) {
        flight.reloading = reload_frames;
        play(sound_shot);
    }
    // Staying in the air is worth something too.
    if (actor->age % 8 == 0) score(1);
}

// Things drift by 1 pixel a frame while far away, then by 2. Growth comes at even ages: from size
// 1 at age 0, a mine or ring reaches the solid size of 12 at age 20.
static void approach(Actor* actor) {
    actor->x -= actor->age < growing_frames ? 1 : 2;
    if (actor->size < full_size && actor->age % 2 == 0) ++actor->size;
    if (actor->x < -24) actor->active = false;
}

static void step_ring(Actor* ring) {
    // A ring that has been caught goes with the ship, and shrinks away.
    enum { caught = 0x8000 };
    // A ring that is not caught leaves the screen long before its age gets this high. Returning
    // here also keeps a caught ring from scoring again.
    if (ring->age >= caught) {
        ring->x = flight.ship.x + 8;
        ring->y = flight.ship.y;
        ring->active = --ring->size > 0;
        return;
    }
    approach(ring);
    if (touches(ring, &flight.ship, 12, 20)) {
        ring->age = caught;
        score(ring_points);
        play(sound_ring);
    }
}

static void step_mine(Actor* mine) {
    approach(mine);
    // The division leaves only -1, 0 or 1, so a mine bobs: of every 64 frames, 14 move it down and
    // 14 move it up by a pixel.
    mine->y += sine(mine->age / 2) / 24;
    // Shots are tested before the ship, so a mine hit in this frame can no longer harm it.
    for (Actor* shot = flight.shots; shot < flight.shots + shot_count; ++shot) {
        if (!touches(mine, shot, 16, 14)) continue;
        shot->active = false;
        explode(mine);
        score(mine_points);
        return;
    }
    // A shielded ship passes through mines and leaves them whole. With no ship in the air nothing
    // touches, so the count of ships cannot drop below 0.
    if (flight.shield || !touches(mine, &flight.ship, 28, 16)) return;
    explode(mine);
    if (flight.for_show) return;
    // This frees the ship's place, which launch_ship needs. After the last ship it stays free, and
    // the rest flies on.
    explode(&flight.ship);
    if (--tally.ships > 0) launch_ship();
}

static void step_shot(Actor* shot) {
    shot->x += shot_speed;
    if (shot->x > screen_right + 8) shot->active = false;
}

static void step_burst(Actor* burst) {
    static const u8 sizes[] = {3, 6, 9, 11, 13, 14, 15, 16, 16, 16, 15, 14, 13, 12, 10, 8, 6, 4, 2};
    --burst->x;
    // The age is checked before the table is read; the entries are bytes, so sizeof is their
    // count.
    burst->active = burst->age < sizeof sizes;
    if (burst->active) burst->size = sizes[burst->age];
}

// The age goes up after the step, so an actor's first step sees age 0.
static void step_group(u16 kind, void (*step)(Actor*)) {
    for (u16 index = 0; index < groups[kind].count; ++index) {
        Actor* actor = &groups[kind].actors[index];
        if (!actor->active) continue;
        step(actor);
        ++actor->age;
    }
}

// Must hand out sprite numbers in the same order as flight_draw, or actors would show each other's
// pictures.
void flight_load(void) {
    u16 sprite = first_actor_sprite;
    for (const Group* group = groups; group < groups + group_count; ++group) {
        for (u16 index = 0; index < group->count; ++index, sprite += group->picture->columns) {
            load_sprites(sprite, group->picture);
        }
    }
}

void flight_start(bool for_show) {
    for (const Group* group = groups; group < groups + group_count; ++group) {
        for (u16 index = 0; index < group->count; ++index) group->actors[index].active = false;
    }
    // Must be set before launch_ship, which reads it to decide on the shield.
    flight.for_show = for_show;
    flight.plan_place = 0;
    flight.frames_to_encounter = 30;
    // A flight for show leaves the score alone, so the last player's score stays on view.
    if (!for_show) tally.score = 0;
    tally.ships = ships_at_start;
    launch_ship();
}

void flight_step(u8 pad) {
    // Counts down before the test, so a plan entry with 0 frames to the next would wrap around and
    // wait 65536 frames.
    if (--flight.frames_to_encounter == 0) {
        const Encounter encounter = next_encounter(&flight.plan_place);
        // When the group is full, this encounter is dropped and the plan goes on.
        spawn(encounter.is_mine ? mines : rings, screen_right - 8, encounter.y, 1);
        flight.frames_to_encounter = encounter.frames_to_next;
    }
    // The ship moves first, so rings and mines are tested against its new place.
    if (flight.ship.active) {
        steer_ship(pad);
        ++flight.ship.age;
    }
    step_group(rings, step_ring);
    step_group(mines, step_mine);
    step_group(shots, step_shot);
    // Bursts come last, so one that a mine has just set off takes its first size in the same
    // frame.
    step_group(bursts, step_burst);
}

// The nearest of a group's actors that is still ahead of the ship, or `nearest` if that is nearer.
static const Actor* nearest_ahead(u16 kind, const Actor* nearest) {
    for (u16 index = 0; index < groups[kind].count; ++index) {
        const Actor* actor = &groups[kind].actors[index];
        if (actor->active && actor->x > flight.ship.x + 8 && (!nearest || actor->x < nearest->x)) {
            nearest = actor;
        }
    }
    return nearest;
}

u8 autopilot(void) {
    const Actor* mine = nearest_ahead(mines, 0);
    // Starting from the mine, this yields a ring only if it is nearer, and otherwise the mine
    // itself. The pilot so lines up with whichever comes first.
    const Actor* target = nearest_ahead(rings, mine);
    u8 pad = 0;
    // The margin of 2 matches the ship's speed and keeps it from jittering around the target's
    // height.
    if (target && target->y < flight.ship.y - 2) pad |= pad_up;
    if (target && target->y > flight.ship.y + 2) pad |= pad_down;
    if (mine && mine->size == full_size && distance(mine->y, flight.ship.y) < 12) pad |= pad_buttons;
    return pad;
}

void flight_draw(void) {
    u16 sprite = first_actor_sprite;
    for (const Group* group = groups; group < groups + group_count; ++group) {
        for (u16 index = 0; index < group->count; ++index, sprite += group->picture->columns) {
            const Actor* actor = &group->actors[index];
            // Bit 2 of the shield's countdown flips every four frames, which makes the ship blink
            // until the shield is gone.
            const bool blinking = actor == &flight.ship && (flight.shield & 4);
            if (actor->active && !blinking) {
                place_sprites_centered(sprite, group->picture, actor->x, actor->y, actor->size);
            } else {
                hide_sprites(sprite);
            }
        }
    }
}
