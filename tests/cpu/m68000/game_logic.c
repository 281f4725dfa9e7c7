// The work that a game does in a frame: objects move, collide, are sorted and become a sprite list, and
// the score is turned into text. The 68000's benchmark runs it, and a test compares its checksum with the
// host's, so it is written to compile as C++ too.
#include <stdint.h>

enum { object_count = 48, field_width = 320, field_height = 224, tiles_per_object = 4 };

struct Object {
    int32_t x, y;  // in 1/65536 pixel
    int16_t speed_x, speed_y;
    uint16_t tile;
    uint8_t kind, energy;
};

static struct Object objects[object_count];
static struct Object* depth_order[object_count];
static uint16_t sprite_list[object_count * tiles_per_object * 3];
static char score_text[5];
static uint16_t score;
static uint32_t random_state;

static uint16_t next_random(void) {
    random_state ^= random_state << 13;
    random_state ^= random_state >> 17;
    random_state ^= random_state << 5;
    return (uint16_t)random_state;
}

static int16_t pixels(int32_t position) {
    return (int16_t)(position >> 16);
}

static void spawn(struct Object* object) {
    object->x = (int32_t)(next_random() & 0xff) << 16;
    object->y = (int32_t)(next_random() & 0x7f) << 16;
    object->speed_x = (int16_t)((next_random() & 0x3ff) - 0x200);
    object->speed_y = (int16_t)((next_random() & 0x3ff) - 0x200);
    object->kind = next_random() & 3;
    object->energy = 20;
}

static void steer(struct Object* object) {
    switch (object->kind) {
    case 0: object->speed_y += 8; break;
    case 1: object->speed_x = (int16_t)(object->speed_x * 250 >> 8); break;
    case 2: object->speed_x += object->x < objects[0].x ? 4 : -4; break;
    default: object->tile = (object->tile + 1) & 0x3ff; break;
    }
}

static void move(struct Object* object) {
    steer(object);
    object->x += object->speed_x * 256;
    object->y += object->speed_y * 256;
    if ((uint16_t)pixels(object->x) >= field_width) object->speed_x = (int16_t)-object->speed_x;
    if ((uint16_t)pixels(object->y) >= field_height || object->energy == 0) spawn(object);
}

static void collide(struct Object* shot) {
    for (struct Object* other = objects; other < objects + object_count; ++other) {
        const uint16_t apart_x = (uint16_t)(pixels(other->x) - pixels(shot->x) + 16);
        const uint16_t apart_y = (uint16_t)(pixels(other->y) - pixels(shot->y) + 16);
        if (other != shot && apart_x < 32 && apart_y < 32 && other->energy > 0) {
            --other->energy;
            score += 10;
        }
    }
}

static void sort_by_depth(void) {
    for (int i = 1; i < object_count; ++i) {
        struct Object* const moved = depth_order[i];
        int place = i;
        for (; place > 0 && depth_order[place - 1]->y > moved->y; --place) {
            depth_order[place] = depth_order[place - 1];
        }
        depth_order[place] = moved;
    }
}

static void list_sprites(void) {
    uint16_t* entry = sprite_list;
    for (int i = 0; i < object_count; ++i) {
        const struct Object* object = depth_order[i];
        for (int part = 0; part < tiles_per_object; ++part) {
            *entry++ = (uint16_t)((object->tile + part) | object->kind << 12);
            *entry++ = (uint16_t)((pixels(object->x) + (part & 1) * 16) & 0x1ff);
            *entry++ = (uint16_t)((pixels(object->y) + (part & 2) * 8) & 0x1ff);
        }
    }
}

static void print_score(void) {
    uint16_t rest = score;
    for (int digit = 4; digit >= 0; --digit) {
        score_text[digit] = (char)('0' + rest % 10);
        rest /= 10;
    }
}

static uint32_t with_frame_added(uint32_t checksum) {
    for (unsigned i = 0; i < sizeof sprite_list / sizeof sprite_list[0]; i += 5) {
        checksum = (checksum << 3 | checksum >> 29) ^ sprite_list[i];
    }
    for (unsigned i = 0; i < sizeof score_text; ++i) checksum += (uint8_t)score_text[i];
    return checksum;
}

uint32_t run(uint32_t frames) {
    uint32_t checksum = 0;
    random_state = 0x2545f491;
    for (int i = 0; i < object_count; ++i) spawn(depth_order[i] = &objects[i]);
    while (frames-- > 0) {
        for (int i = 0; i < object_count; ++i) move(&objects[i]);
        for (int i = 0; i < 4; ++i) collide(&objects[i]);
        sort_by_depth();
        list_sprites();
        print_score();
        checksum = with_frame_added(checksum);
    }
    return checksum;
}
