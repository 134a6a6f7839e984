-- Drives Ardour 7 headless (ardour7-lua) with its dummy audio backend (see ardour-dummy.lua), as
-- scripts/test-packages.sh uses it, to show that a host's automation lane reaches a band:
--
--   ardour7-lua ardour-automation.lua create SESSION_DIR PLUGIN_URI EXPORT_DIR
--       makes a session with one stereo track "Check" whose only plug-in is the LV2 plug-in, band 1
--       on (a bell at 1 kHz) and a lane on "Band 1 Gain" from 0 dB at 0 s to -12 dB at 4 s,
--       played back; feeds the track the backend's 1 kHz sine, saves the session and exports
--       seconds 0 to 5 of it to EXPORT_DIR/create.wav
--   ardour7-lua ardour-automation.lua open SESSION_DIR PLUGIN_URI EXPORT_DIR
--       reopens that session as it was saved and exports it again to EXPORT_DIR/open.wav
--
-- Prints the lane as the session holds it. Every failure exits 1.

local action, folder, uri, exports = arg[1], arg[2], arg[3], arg[4]
local dummy = dofile (debug.getinfo (1, "S").source:match ("^@(.*/)") .. "ardour-dummy.lua")
local lane_seconds = 4

local session = dummy.session (action, folder, "automation")
if action == "create" then
	session:new_audio_track (2, 2, nil, 1, "Check", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
end
local track = session:route_by_name ("Check")
if track:isnil () then
	dummy.fail ("no track \"Check\"")
end
if action == "create" then
	dummy.add_plugin (session, track, uri)
end
local insert = track:nth_plugin (0)
if insert:isnil () then
	dummy.fail ("the track has no plug-in")
end

local gain = dummy.control (insert, uri, "band1Gain")
if action == "create" then
	dummy.control (insert, uri, "band1Active"):set_value (1, PBD.GroupControlDisposition.NoGroup)
	local lane = gain:alist ()
	lane:add (Temporal.timepos_t (0), 0, false, false)
	lane:add (Temporal.timepos_t (lane_seconds * dummy.rate), -12, false, false)
	gain:set_automation_state (ARDOUR.AutoState.Play)
end

local lane = gain:alist ()
local points = {}
for _, seconds in ipairs ({ 0, lane_seconds / 2, lane_seconds }) do
	points[#points + 1] = string.format ("%g dB at %g s", lane:eval (Temporal.timepos_t (seconds * dummy.rate)), seconds)
end
print ("lane \"Band 1 Gain\": " .. lane:size () .. " points, "
	.. (gain:automation_state () == ARDOUR.AutoState.Play and "playing" or "not playing") .. ": " .. table.concat (points, ", "))

dummy.feed_tone ({ track })
if action == "create" then
	session:save_state ("", false, false, false, false, false)
end
dummy.export_and_exit (session, exports, action, lane_seconds + 1)
