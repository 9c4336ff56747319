#pragma once
// A sample week in the week planner alone, for looking at the planner without a database: break
// bands, items side by side, gradients and track bars, a flashing item, a caption with a colour
// legend and day titles with today's column highlighted (scripts/shot-main.sh --planner).

// Shows the sample full screen and runs the application's event loop; returns its result.
int ShowPlannerSample();
