; The sound driver as the stress scene has it: between ticks, the Z80 works instead of sleeping.

never_idle      equ 1

        .include "driver.s"
