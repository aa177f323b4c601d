// Santa, the frame counters that pace play, and the keys that steer him.
#pragma once

struct Player {
    int x = 0;  // top-left of the 30 x 31 sprite
    int y = 0;
    int prevX = 0;  // saved every frame just before gravity
    int prevY = 0;
    int vy = 0;  // pixels per frame, positive is down
    bool rising = false;
    bool canJump = false;
    bool facingRight = false;
    int walkFrame = 0;  // 0..2
    int frameX = 0;     // left edge of the shown frame in the sheet
    int slide = 0;      // sideways push on ice
    int fling = 0;      // sideways speed from a flame bowl
    bool dying = false;
};

struct FrameCounters {
    int phase3 = 0;     // 0, 1, 2: paces walking, fling decay and sparkles
    int halfPhase = 0;  // 0 or 1, three frames each: paces the snow bridges
    int iceTimer = 0;   // 0..4
};

// The keys that steer Santa, as held at the frame's keyboard poll. While the
// story panel is up the shell passes none.
struct PlayKeys {
    bool left = false;
    bool right = false;
    bool space = false;
    bool up = false;
};
